#include "Game.h"

#include "AppGlobals.h"
#include "AppSetting.h"
#include "EngineGlobals.h"
#include "GameApp.h"
#include "IniFile.h"
#include "LoadProgress.h"
#include "LoadingStep.h"
#include "ParticleEngine/ParticleStateManager.h"
#include "Player/SUserInfo.h"
#include "Player/UserList.h"
#include "SaveFolderCleanup.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/Camera.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxsound/SoundSystem.h"
#include "qmxvideo/VideoPlayer.h"

extern SUserInfo CurrentUser;
extern CUserList* UserList;

int ScreenState = kScreenLoading;
int RequestedState = kScreenLoading;
int PendingMenuState = kScreenMainMenu;
int ReturnState = kScreenMainMenu;
int ExitMenuShown = 0;
int QuitRequest = 0;
float SoundVolume = 1.0f;
float MusikVolume = 1.0f;
float EffectVolume = 1.0f;
CGame* mGame = nullptr;

namespace {

constexpr const char* kSource = "Source/Game";

void LogError(int line, const wchar_t* text) {
    qmxcore::InitError(L"%s", text);
    qmxcore::ErrorAddFileAndLine(kSource, line);
    qmxcore::AddDebugError();
}

void SetCameraTransforms() {
    if (mRenderSys && mCamera) {
        mRenderSys->SetTransform(qmxcore::kTransformView, mCamera->GetViewMatrix());
        mRenderSys->SetTransform(qmxcore::kTransformProjection, mCamera->GetProjectionMatrix());
    }
}

// The player's video mode follows the device in use.
void TakeVideoModeFromRenderParams() {
    CurrentUser.FullScreen = RenderParams.FullScreen;
    if (RenderParams.FullScreen) {
        CurrentUser.Width = RenderParams.Width;
        CurrentUser.Height = RenderParams.Height;
    }
    CurrentUser.Wide = RenderParams.Wide;
}

}  // namespace

CGame::CGame() {
    UserList = nullptr;
}

CGame::~CGame() = default;

int CGame::Init() {
    CurrentUser.Name.clear();
    delete UserList;
    UserList = new CUserList();
    UserList->SetSaveFolder(SaveFolder);
    RemoveStaleSaveTempFiles(SaveFolder, IniFileName);
    UserList->Reload();
    SetCameraTransforms();
    if (mRenderSys) {
        mRenderSys->SetTransform(qmxcore::kTransformWorld, qmxmath::Mat4());
    }
    const int go = LoadingStep();
    ScreenState = RequestedState = kScreenLoading;
    return go;
}

int CGame::Start() {
    if (mMouseCursor) {
        mMouseCursor->SetVisible(1);
    }
    CIniFile ini;
    SoundVolume = ini.ReadFloat(L"Game", L"SoundVolume", 1.0f);
    MusikVolume = ini.ReadFloat(L"Game", L"MusikVolume", 1.0f);
    EffectVolume = ini.ReadFloat(L"Game", L"EffectVolume", 1.0f);
    if (mSoundSys) {
        mSoundSys->SetVolumeGroup(0, SoundVolume);
        mSoundSys->SetVolumeGroup(2, EffectVolume);
        mSoundSys->SetVolumeGroup(1, MusikVolume);
        mSoundSys->SetVolumeGroup(3, 1.0f);
    }
    if (mVideoPlayer) {
        mVideoPlayer->SetVolume(0, SoundVolume);
        mVideoPlayer->SetVolume(2, EffectVolume);
        mVideoPlayer->SetVolume(1, MusikVolume);
    }
    if (!LoadSounds()) {
        LogError(__LINE__, L"Load sound !!!");
        return 0;
    }
    if (!LoadingStep()) {
        return 0;
    }
    if (!LoadParticles()) {
        LogError(__LINE__, L"Load particles info");
        return 0;
    }
    if (!LoadingStep()) {
        return 0;
    }
    SelectCurrentUser();
    ScreenState = RequestedState = kScreenLoading;
    if (mLoadProgress) {
        mLoadProgress->Finish();
        return LoadingStep();
    }
    return 1;
}

int CGame::LoadSounds() {
    if (!mSoundSys) {
        return 1;
    }
    // The first call of the run only counts; every later one is a loading step.
    int counter = 0;
    auto progress = [&counter] {
        if (counter == 0) {
            counter = 1;
            return 1;
        }
        return LoadingStep();
    };
    for (const wchar_t* file : {L"DataLoc\\Sounds\\Sounds.xml", L"DataLoc\\SoundsCE\\Sounds.xml"}) {
        if (!mSoundSys->Load(file, progress)) {
            LogError(__LINE__, L"Load games sound.");
        }
    }
    return 1;
}

int CGame::LoadParticles() {
    if (!mParticleStateManager) {
        return 1;
    }
    if (!mParticleStateManager->Load(L"Data\\Particles\\Emiters.xml")) {
        LogError(__LINE__, L"Load particle emiter info from file");
        return 0;
    }
    return 1;
}

void CGame::SelectCurrentUser() {
    if (!UserList || UserList->Count() == 0) {
        CurrentUser.Name.clear();
        return;
    }
    CIniFile ini;
    wchar_t name[CIniFile::kStringChars] = {};
    ini.ReadString(L"Game", L"PlayerName", name, L"");
    if (UserList->FindByName(name, CurrentUser) < 0) {
        UserList->GetByIndex(0, CurrentUser);
        ini.WriteString(L"Game", L"PlayerName", CurrentUser.Name.c_str());
    }
}

bool CGame::Update(float dt) {
    lastDt = dt;
    ++updates;
    if (mInputSys) {
        mInputSys->SetVisibleSystemCursor(CurrentUser.SystemCursor != 0);
    }
    if (mMouseCursor) {
        mMouseCursor->SetUseSystemCursor(CurrentUser.SystemCursor);
        mMouseCursor->SetCursor(L"cur_def", 0);
        mMouseCursor->SetVisible(1);
    }
    if (QuitRequest == 1) {
        RequestedState = kScreenQuit;
        if (UserList && !CurrentUser.Name.empty()) {
            UserList->AddOrReplace(CurrentUser);
        }
    }
    QuitRequest = 0;
    switch (ScreenState) {
        case kScreenQuit:
            return false;
        case kScreenLoading:
            if (mLoadProgress) {
                mLoadProgress->UpdateLogo();
            }
            break;
        case kScreenMainMenuAfterLoading:
            delete mLoadProgress;
            mLoadProgress = nullptr;
            // No main menu intro yet: it has ended at once.
            RequestedState = kScreenAfterLoading;
            break;
        default:
            break;
    }
    if (mMouseCursor) {
        mMouseCursor->Update(dt);
    }
    return ScreenState != kScreenQuit;
}

int CGame::Render() {
    SetCameraTransforms();
    if (mRenderSys) {
        mRenderSys->SetZEnable(0);
    }
    if (ScreenState == kScreenLoading && mLoadProgress) {
        mLoadProgress->Update(1);
        if (mLoadProgress->GetState() != 0) {
            RequestedState = kScreenMainMenuAfterLoading;
        }
    }
    if (mWideBack) {
        mWideBack->Render();
    }
    if (ScreenState != kScreenLoading && mMouseCursor) {
        if (CurrentUser.SystemCursor == 0 || mMouseCursor->IsTempSystemCursor()) {
            mMouseCursor->Render();
        } else {
            mMouseCursor->RenderHint();
        }
    }
    if (paused && mPauseModel) {
        mPauseModel->Render();
    }
    ApplyState();
    return 1;
}

void CGame::ApplyState() {
    if (RequestedState == ScreenState) {
        return;
    }
    if (RequestedState == kScreenAfterLoading) {
        RequestedState = kScreenMainMenu;
        TakeVideoModeFromRenderParams();
        ApplyState();
        return;
    }
    ScreenState = RequestedState;
}

bool CGame::RequestExit() {
    QuitRequest = 1;
    return true;
}

void CGame::Pause() {
    paused = 1;
    if (mPauseModel) {
        mPauseModel->Load(3u);
    }
}

void CGame::UnPause() {
    InitCamera();
    if (mInputSys) {
        mInputSys->SetVisibleSystemCursor(CurrentUser.SystemCursor != 0);
    }
    paused = 0;
    if (mPauseModel) {
        mPauseModel->UnLoad(3u);
    }
}

int CGame::ReInitInterface() {
    return 1;
}

int CGame::Release() {
    if (UserList && !CurrentUser.Name.empty()) {
        UserList->AddOrReplace(CurrentUser);
    }
    delete UserList;
    UserList = nullptr;
    CIniFile ini;
    ini.BeginBatch();
    ini.WriteFloat(L"Game", L"SoundVolume", SoundVolume);
    ini.WriteFloat(L"Game", L"MusikVolume", MusikVolume);
    ini.WriteFloat(L"Game", L"EffectVolume", EffectVolume);
    ini.WriteString(L"Game", L"PlayerName", CurrentUser.Name.c_str());
    ini.EndBatch();
    return 1;
}
