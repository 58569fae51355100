// The whole life of the process: folders, configuration, save folder and logs, the engine
// core, the application's start-up, the main loop and the release in its fixed order.
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>

#include "AppGlobals.h"
#include "AppSetting.h"
#include "DisplayModes.h"
#include "EngineGlobals.h"
#include "FrameTimer.h"
#include "Game.h"
#include "GameApp.h"
#include "LoadProgress.h"
#include "LoadingStep.h"
#include "StaticObjects.h"
#include "platform/Folders.h"
#include "platform/Paths.h"
#include "platform/ThreadPriority.h"
#include "qmxcore/DebugLog.h"
#include "qmxgame/Camera.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/Light.h"
#include "qmxgame/MouseCursor.h"

int StartingUp = 0;
int Quitting = 0;
CGameApp* GameApp = nullptr;

namespace {

void CopyText(wchar_t* out, const std::wstring& text) {
    const size_t count = std::min(text.size(), kAppPathChars - 1);
    text.copy(out, count);
    out[count] = 0;
}

void LogInfo(int line, const wchar_t* text) {
    qmxcore::InitError(L"%s", text);
    qmxcore::ErrorAddFileAndLine(kGameAppSource, line);
    qmxcore::AddDebugInfo();
}

void LogError(int line, const wchar_t* text) {
    qmxcore::InitError(L"%s", text);
    qmxcore::ErrorAddFileAndLine(kGameAppSource, line);
    qmxcore::AddDebugError();
}

// Enters `name` below the current folder, creating it when it cannot be entered.
bool EnterOrCreate(const std::wstring& name) {
    if (platform::SetCurrentFolder(name)) {
        return true;
    }
    platform::CreateFolders(name);
    return platform::SetCurrentFolder(name);
}

}  // namespace

void ClearSettingsGlobals() {
    ClearDisplayGlobals();
    mGameCore = nullptr;
    mWindowSys = nullptr;
    mInputSys = nullptr;
    mRenderSys = nullptr;
    mSoundSys = nullptr;
    mTextManager = nullptr;
    mVideoPlayer = nullptr;
    mParticleStateManager = nullptr;
    mFileSystem = nullptr;
    mLoadProgress = nullptr;
    mGameLight = nullptr;
    mMouseCursor = nullptr;
    mCamera = nullptr;
    mWideBack = nullptr;
    mPauseModel = nullptr;
}

void FindStartDirectory(const std::wstring& executableFolder) {
    if (!platform::FileExists(L"DataLoc\\config.xml")) {
        std::wstring folder =
            executableFolder.empty() ? platform::GetExecutableFolder() : executableFolder;
        if (!folder.empty() && folder.back() != L'/' && folder.back() != L'\\') {
            folder += L'/';
        }
        platform::SetCurrentFolder(folder);
    }
    CopyText(StartDirectory, platform::GetCurrentFolder());
}

void PrepareSaveFolder() {
    std::wstring folder = platform::GetUserDataFolder();
    platform::CreateFolders(folder);
    platform::SetCurrentFolder(folder);
    if (EnterOrCreate(L"Kestro")) {
        folder += L"\\Kestro";
        if (!ConfigApp.IsSaveDirEmpty() && EnterOrCreate(ConfigApp.GetSaveDir())) {
            folder += L"\\" + ConfigApp.GetSaveDir();
        }
    }
    CopyText(SaveFolder, folder);
    platform::SetCurrentFolder(StartDirectory);
}

void CreateGameCore(const qmxcore::IClock* clock) {
    mGameCore = new qmxgame::CGameCore();
    mGameCore->SetClock(clock);
    mWindowSys = mGameCore->GetWindowSystem();
    mInputSys = mGameCore->GetInputSystem();
    mRenderSys = mGameCore->GetRenderSystem();
    mSoundSys = mGameCore->GetSoundSystem();
    mTextManager = mGameCore->GetTextManager();
    mVideoPlayer = mGameCore->GetVideoPlayer();
    mParticleStateManager = mGameCore->GetParticleStateManager();
    mFileSystem = mGameCore->GetFileSystem();
    mLoadProgress = new CLoadProgress(mGameCore);
    mGameLight = new qmxgame::CLight(mGameCore);
    mMouseCursor = new qmxgame::CMouseCursor(mGameCore);
    mCamera = new qmxgame::CCamera(mGameCore);
}

int WinMain(const SAppEnvironment& environment) {
    platform::PinCurrentThreadToFirstProcessor();
    CopyText(GameId, L"LanternWharf");
    StartingUp = 1;
    Quitting = 0;
    ClearSettingsGlobals();
    FindStartDirectory(environment.executableFolder);
    // A missing or broken file leaves the defaults.
    ConfigApp.Load(L"DataLoc\\config.xml");
    PrepareSaveFolder();

    // A second start opens the logs before it knows it is second: while another copy
    // holds them, add to them instead of wiping them.
    platform::CFileLock logGuard;
    const bool append = !logGuard.TryLock(std::wstring(SaveFolder) + L"\\log.html");
    qmxcore::InitDebugSystem(SaveFolder, L"log.html", append);
    qmxsound::InitDebugSystemSound(SaveFolder, L"soundlog.html", append);
    qmxvideo::InitDebugSystemVideo(SaveFolder, L"videolog.html", append);
    LogInfo(__LINE__, L"WinMain. Beg.");

    CreateGameCore(environment.clock);
    if (environment.onCoreCreated) {
        environment.onCoreCreated();
    }
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // Long loaders take their steps on the loading screen.
    SetLoadingStepHandler([] { return mLoadProgress ? mLoadProgress->Update(0) : 1; });

    GameApp = new CGameApp(environment);
    LogInfo(__LINE__, L"New App. OK.");
    if (GameApp->Init(L"game.ini")) {
        if (GameApp->InitGame()) {
            GameApp->Run();
        } else {
            LogError(__LINE__, L"Init game!!!");
        }
        GameApp->ReleaseGame();
    } else {
        LogError(__LINE__, L"Init game app!!!");
    }
    delete GameApp;
    GameApp = nullptr;
    LogInfo(__LINE__, L"WinApp. OK.");
    RestoreDesktopMode();

    SetLoadingStepHandler(nullptr);
    qmxvideo::ReleaseDebugSystemVideo();
    qmxsound::ReleaseDebugSystemSound();
    qmxcore::ReleaseDebugSystem();
    return 0;
}
