// The three release paths at exit. Together they release everything once, in a fixed
// order, each step logged.
#include "AppSetting.h"
#include "DisplayModes.h"
#include "EngineGlobals.h"
#include "Game.h"
#include "GameApp.h"
#include "LoadProgress.h"
#include "Utils/Utils.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WindowSystem.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/Camera.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/Light.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TextManager.h"
#include "qmxsound/SoundSystem.h"

namespace {

// The log's source column: the file these lines are in.
constexpr const char* kGameAppReleaseSourceName = "Source/GameAppRelease";

// The line number comes from the caller, since __LINE__ written here would give each entry the
// same number. The text goes through a format of its own, so a percent sign in it is not read as
// one.
void ReleaseInfo(int line, const wchar_t* text) {
    qmxcore::LogMessage(qmxcore::ELogSeverity::Info, kGameAppReleaseSourceName, line, L"%s", text);
}

// Runs the game's own release but leaves the object alive; mGame must not be null, and both
// callers check that first. A zero result is logged and the exit goes on.
void ReleaseGameObject() {
    if (!mGame->Release()) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kGameAppReleaseSourceName, __LINE__,
                            L"Delete game.");
    }
}

// Has to run before the render system goes, as the buffer report is asked of it. The mode list is
// cleared even when there is no render system.
void ReleaseRenderStatistics() {
    if (mRenderSys) {
        mRenderSys->AddLogInfoForBuffers();
    }
    DisplayModes.clear();
}

}  // namespace

void CGameApp::ReleaseNoWindow() {
    ReleaseInfo(__LINE__, L"Release No Window Beg.");
    // Without a window system, or while it does not report its window as deleted, nothing is
    // released here and the pointers stay as they are for the other paths. The same check ends a
    // second call, because mWindowSys is null after a full pass.
    if (!mWindowSys || !mWindowSys->IsDelete()) {
        return;
    }
    if (mGame) {
        ReleaseGameObject();
        DeleteAndClear(mGame);
    }
    ReleaseInfo(__LINE__, L"Game Release OK.");
    DeleteAndClear(mCamera);
    DeleteAndClear(mGameLight);
    DeleteAndClear(mMouseCursor);
    DeleteAndClear(mWideBack);
    DeleteAndClear(mPauseModel);
    // Skipped when no display mode was found. The log line below is written either way: it marks
    // the stage as passed, not the settings as stored.
    if (modeFound) {
        SetConfig();
    }
    ReleaseInfo(__LINE__, L"SetConfig OK.");
    DeleteAndClear(mLoadProgress);
    ReleaseInfo(__LINE__, L"LoadProgress Release OK.");
    if (mInputSys) {
        mInputSys->Release();
        mInputSys = nullptr;
    }
    ReleaseRenderStatistics();
    ReleaseInfo(__LINE__, L"InputSys Release OK.");
    if (mRenderSys) {
        mRenderSys->Release();
        mRenderSys = nullptr;
    }
    ReleaseInfo(__LINE__, L"RenderSys Release OK.");
    if (mSoundSys) {
        mSoundSys->Release();
        mSoundSys = nullptr;
    }
    ReleaseInfo(__LINE__, L"SoundSys Release OK.");
    if (mWindowSys) {
        mWindowSys->DestroyWnd();
        mWindowSys = nullptr;
    }
    ReleaseInfo(__LINE__, L"WindowSys Release OK.");
    if (mTextManager) {
        mTextManager->Release();
        mTextManager = nullptr;
    }
    ReleaseInfo(__LINE__, L"TextManager Release OK.");
    if (mFileSystem) {
        mFileSystem->Release();
        mFileSystem = nullptr;
    }
    ReleaseInfo(__LINE__, L"FileSystem Release OK.");
}

// The object itself stays for Release(), which deletes it without calling CGame::Release. The
// saving done there therefore depends on this call coming first.
void CGameApp::ReleaseGame() {
    if (!mGame) {
        return;
    }
    ReleaseInfo(__LINE__, L"Game Release Beg.");
    ReleaseGameObject();
    ReleaseInfo(__LINE__, L"Game Release OK.");
}

void CGameApp::Release() {
    ReleaseInfo(__LINE__, L"App Release Beg.");
    DeleteAndClear(mGame);
    ReleaseInfo(__LINE__, L"Game Release OK.");
    if (modeFound) {
        SetConfig();
    }
    ReleaseInfo(__LINE__, L"SetConfig OK.");
    DeleteAndClear(mLoadProgress);
    ReleaseInfo(__LINE__, L"LoadProgress Release OK.");
    DeleteAndClear(mWideBack);
    DeleteAndClear(mPauseModel);
    ReleaseInfo(__LINE__, L"WideBack Release OK.");
    // Still needs mRenderSys, so it stands before ForgetCoreSystems and the end of the core.
    ReleaseRenderStatistics();
    ReleaseInfo(__LINE__, L"AddLogInfoForBuffers OK.");
    // The camera, light and cursor are the core's companions: they go with it.
    DeleteAndClear(mCamera);
    DeleteAndClear(mGameLight);
    DeleteAndClear(mMouseCursor);
    ForgetCoreSystems();
    DeleteAndClear(mGameCore);
    ReleaseInfo(__LINE__, L"GameCore Release OK.");
}
