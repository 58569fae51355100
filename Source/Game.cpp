// The frame of the controller: cursor and quit requests, the exit menu over any screen,
// then the screen's own update and drawing; the change of screen after the frame.
#include "Game.h"

#include "AppSetting.h"
#include "EngineGlobals.h"
#include "GameApp.h"
#include "GameParts.h"
#include "Interface/BadWindowModeMenu.h"
#include "Interface/ExitMenu.h"
#include "Interface/OptionsMenu.h"
#include "Interface/SaveFailedNotice.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "Player/SUserInfo.h"
#include "Player/UserList.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/Camera.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"

int ScreenState = kScreenLoading;
int RequestedState = kScreenLoading;
int PendingMenuState = kScreenMainMenu;
int ReturnState = kScreenMainMenu;
int ExitMenuShown = 0;
int ExitMenuFromState = kScreenMainMenu;
int QuitRequest = 0;
int SoundLoadCounter = 0;
float SoundVolume = 1.0f;
float MusikVolume = 1.0f;
float EffectVolume = 1.0f;
CGame* mGame = nullptr;

namespace gameparts {

void LogError(const char* source, int line, const wchar_t* text) {
    qmxcore::InitError(L"%s", text);
    qmxcore::ErrorAddFileAndLine(source, line);
    qmxcore::AddDebugError();
}

void SetCameraTransforms() {
    if (mRenderSys && mCamera) {
        mRenderSys->SetTransform(qmxcore::kTransformView, mCamera->GetViewMatrix());
        mRenderSys->SetTransform(qmxcore::kTransformProjection, mCamera->GetProjectionMatrix());
    }
}

void TakeVideoModeFromRenderParams() {
    CurrentUser.FullScreen = RenderParams.FullScreen;
    if (RenderParams.FullScreen) {
        CurrentUser.Width = RenderParams.Width;
        CurrentUser.Height = RenderParams.Height;
    }
    CurrentUser.Wide = RenderParams.Wide;
}

}  // namespace gameparts

void SaveAndStoreCurrentUser() {
    if (!UserList || CurrentUser.Name.empty()) {
        return;
    }
    if (Logic && Logic->IsPlaying()) {
        Logic->SaveGame(0);
    }
    UserList->AddOrReplace(CurrentUser);
}

CGame::CGame() {
    UserList = nullptr;
    // One game per run: its first sound progress call is again no step.
    SoundLoadCounter = 0;
}

CGame::~CGame() = default;

void CGame::TellFailedSave() {
    if (!UserList || !UserList->TakeWriteFailure() || saveFailureTold) {
        return;
    }
    saveFailureTold = true;
    if (!saveNotice) {
        saveNotice = std::make_unique<CSaveFailedNotice>(mGameCore);
    }
    if (saveNotice->Show() && RequestedState == kScreenQuit) {
        RequestedState = ScreenState;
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
    // A second close while the exit menu asks is its own answer (RequestExit lets the
    // window go); a request during it is dropped.
    if (QuitRequest != 0 && ExitMenuShown == 0) {
        if (QuitRequest == 1) {
            RequestedState = kScreenQuit;
            SaveAndStoreCurrentUser();
            TellFailedSave();
            if (RequestedState == kScreenQuit) {
                // Nothing moves after the quit's save (a recharging hint would): the profile
                // stays as the player left it, and the release finds nothing new to write.
                QuitRequest = 0;
                return true;
            }
        } else if (QuitRequest == 2 && ExitMenu) {
            ExitMenuShown = 1;
            ExitMenu->Show();
            ExitMenuFromState = ScreenState;
        }
    }
    QuitRequest = 0;
    if (ExitMenuShown != 0) {
        if (ExitMenu) {
            ExitMenu->Update(dt, mMouseCursor);
        }
        UpdateBehindExitMenu(dt);
        if (ExitMenuShown == 0) {
            if (ExitMenuFromState == kScreenGame && Logic) {
                Logic->UnPause();
            }
            if (RequestedState == kScreenQuit) {
                SaveAndStoreCurrentUser();
                TellFailedSave();
            }
        }
        if (mMouseCursor) {
            mMouseCursor->Update(dt);
        }
        return ScreenState != kScreenQuit;
    }
    // Saves made since the last frame (a step, a menu) that failed. The notice holds the
    // screen until its button, but not against a quit the player asks for after it.
    TellFailedSave();
    if (saveNotice && saveNotice->IsShown() && RequestedState != kScreenQuit) {
        saveNotice->Update(dt, mMouseCursor);
        if (mMouseCursor) {
            mMouseCursor->Update(dt);
        }
        return true;
    }
    if (BadWindowModeMenu && BadWindowModeMenu->GetVisible()) {
        BadWindowModeMenu->Update(dt, mMouseCursor);
        return true;
    }
    if (ScreenState == kScreenQuit) {
        return false;
    }
    UpdateScreen(dt);
    if (mMouseCursor) {
        mMouseCursor->Update(dt);
    }
    return ScreenState != kScreenQuit;
}

int CGame::Render() {
    gameparts::SetCameraTransforms();
    if (mRenderSys) {
        mRenderSys->SetZEnable(0);
    }
    RenderScreen();
    if (ExitMenuShown != 0 && ExitMenu) {
        ExitMenu->Render();
    }
    if (BadWindowModeMenu && BadWindowModeMenu->GetVisible()) {
        BadWindowModeMenu->Render();
    }
    if (saveNotice) {
        saveNotice->Render();
    }
    if (mWideBack) {
        mWideBack->Render();
    }
    if (ScreenState != kScreenLoading && mMouseCursor) {
        // Asked before drawing: a drawn cursor goes back to its default image.
        const bool tempSystem = mMouseCursor->IsTempSystemCursor();
        if (CurrentUser.SystemCursor == 0 || tempSystem) {
            mMouseCursor->Render();
        } else {
            mMouseCursor->RenderHint();
        }
        if (CurrentUser.SystemCursor == 1 && mMouseCursor->GetVisible() && mInputSys) {
            mInputSys->SetVisibleSystemCursor(tempSystem);
        }
    }
    if (paused && mPauseModel) {
        mPauseModel->Render();
    }
    if (ExitMenuShown == 0) {
        ApplyState();
    }
    return 1;
}

bool CGame::RequestExit() {
    QuitRequest = 1;
    if (ExitMenuShown != 0) {
        ExitMenuShown = 0;
        return false;
    }
    return true;
}

void CGame::Pause() {
    if (ScreenState == kScreenGame && Logic) {
        ApplyState();
    }
    paused = 1;
    if (mPauseModel) {
        mPauseModel->Load(3u);
    }
}

void CGame::UnPause() {
    InitCamera();
    if (ScreenState == kScreenOptions && OptionsMenu) {
        OptionsMenu->UnPause();
    }
    if (mInputSys) {
        mInputSys->SetVisibleSystemCursor(CurrentUser.SystemCursor != 0);
    }
    paused = 0;
    if (mPauseModel) {
        mPauseModel->UnLoad(3u);
    }
}
