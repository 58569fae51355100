// The main loop: pacing, the frame time, update and render through the game, activation
// and pause.
#include <algorithm>

#include "AppSetting.h"
#include "DisplayModes.h"
#include "EngineGlobals.h"
#include "FrameTimer.h"
#include "Game.h"
#include "GameApp.h"
#include "Interface/WallpaperMenu.h"
#include "LoadProgress.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WindowSystem.h"
#include "qmxgame/MouseCursor.h"
#include "qmxsound/SoundSystem.h"
#include "qmxvideo/VideoPlayer.h"

namespace {

// The log's source column: the file these lines are in.
constexpr const char* kGameAppRunSourceName = "Source/GameAppRun";

// A stall advances the game by at most this much.
constexpr float kMaxFrameDt = 0.05f;
constexpr int kInactiveSleepMs = 10;

void RunError(int line, const wchar_t* text) {
    qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kGameAppRunSourceName, line, L"%s", text);
}

}  // namespace

bool CGameApp::Run() {
    if (!BeginRun()) {
        // A close of the loading screen stops the start as the player asked.
        return mLoadProgress && mLoadProgress->IsAbort();
    }
    for (;;) {
        const int result = RunTurn();
        if (result == kTurnGoOn) {
            continue;
        }
        if (result == kTurnEnded) {
            EndRun();
            return true;
        }
        break;
    }
    timer.ZeroTimer();
    return true;
}

int CGameApp::BeginRun() {
    if (!mGame || !mGame->Start()) {
        RunError(__LINE__, L"Start game.");
        return 0;
    }
    qmxcore::LogMessage(qmxcore::ELogSeverity::Info, kGameAppRunSourceName, __LINE__,
                        L"Start game [OK].");
    StartingUp = 0;
    return 1;
}

int CGameApp::PumpMessages() {
    if (instance.PollShowRequests() > 0) {
        BringWindowToFront(mWindowSys, 1);
    }
    return mWindowSys ? mWindowSys->PeekMessageWindow() : qmxcore::kPeekQuit;
}

int CGameApp::RunTurn() {
    if (environment.onTurn) {
        environment.onTurn(turn);
    }
    ++turn;
    if (PumpMessages() == qmxcore::kPeekQuit) {
        return kTurnQuit;
    }
    if (!IsActive()) {
        // Nothing moves while the window is away; the first frame back gets a small dt.
        timer.ZeroTimer();
        Sleep(kInactiveSleepMs);
        if (mInputSys && !mInputSys->IsSystemCursorShown()) {
            ShowSystemCursor();
        }
        return kTurnGoOn;
    }
    if (waitForTick) {
        if (environment.tick) {
            environment.tick->WaitTick();
        } else {
            FrameTimer.WaitTick();
        }
    }
    const float dt = std::min(timer.GetElapsedTime(), kMaxFrameDt);
    if (mInputSys) {
        mInputSys->Update();
    }
    // The cursor takes this frame's mouse before the game reads it: a drag that puts the
    // cursor back on its track every frame would otherwise never see the player's motion.
    if (mMouseCursor) {
        mMouseCursor->Update(dt);
    }
    if (mVideoPlayer) {
        mVideoPlayer->Update(dt);
    }
    if (mWindowSys) {
        mWindowSys->CorrectSizeWindow(RenderParams.Width, RenderParams.Height,
                                      RenderParams.FullScreen);
    }
    FollowWindowSize();
    if (!UpdateGame(dt)) {
        return kTurnEnded;
    }
    if (DisplayChange == 0 && !RenderFrame(dt)) {
        return kTurnEnded;
    }
    if (mInputSys) {
        mInputSys->UpdateVisibleSysCursor(0);
    }
    if (DisplayChange >= 1 && DisplayChange <= 3 && !ApplyDisplayChange()) {
        return kTurnEnded;
    }
    return kTurnGoOn;
}

void CGameApp::EndRun() {
    ApplyPendingWallpaper();
    if (Quitting) {
        return;
    }
    Quitting = 1;
    if (mWindowSys) {
        mWindowSys->SendMessageWnd(qmxcore::kWmClose);
    }
    if (mWindowSys) {
        mWindowSys->PeekMessageWindow();
    }
    ShowSystemCursor();
}

int CGameApp::UpdateGame(float dt) {
    if (mRenderSys && !mRenderSys->IsDeviceLost() && mGame && !mGame->Update(dt)) {
        // The quit screen ends the loop on purpose: only another end is a fault.
        if (ScreenState != kScreenQuit) {
            RunError(__LINE__, L"Update game.");
        }
        return 0;
    }
    return 1;
}

int CGameApp::RenderFrame(float /*dt*/) {
    if (!mRenderSys) {
        return 1;
    }
    const int device = mRenderSys->TestCooperativeLevel();
    if (device < 0) {
        return HandleLostDevice(device);
    }
    if (mRenderSys->Clear() < 0 || mRenderSys->Begin() < 0) {
        return 1;
    }
    if (mGame && !mGame->Render()) {
        RunError(__LINE__, L"Render game.");
        return 0;
    }
    mRenderSys->SetZEnable(0);
    mRenderSys->End();
    return 1;
}

void CGameApp::Activate() {
    const int effective = active && !minimized ? 1 : 0;
    if (!StartingUp && mInputSys) {
        mInputSys->ClearAllState();
    }
    if (effective == lastActive) {
        return;
    }
    lastActive = effective;
    qmxcore::LogMessage(qmxcore::ELogSeverity::Info, kGameAppRunSourceName, __LINE__,
                        L"Activate. Active = %i", active);
    if (effective) {
        UnPause();
        return;
    }
    // Away from the game the desktop shows: a wallpaper put off for full screen is set now.
    ApplyPendingWallpaper();
    Pause();
    ShowSystemCursor();
}

void CGameApp::ApplyPendingWallpaper() {
    if (!PendingWallpaper.empty()) {
        SetDesktopWallpaper(PendingWallpaper, 0, 1);
    }
}

void CGameApp::Pause() {
    if (mInputSys) {
        mInputSys->ClearAllState();
    }
    if (mSoundSys) {
        mSoundSys->PauseAll();
    }
    if (mVideoPlayer) {
        mVideoPlayer->Frozen();
    }
    if (mGame) {
        mGame->Pause();
    }
    RenderFrame(0.0f);
}

void CGameApp::UnPause() {
    qmxcore::LogMessage(qmxcore::ELogSeverity::Info, kGameAppRunSourceName, __LINE__,
                        L"Beg UnPause");
    if (mSoundSys) {
        mSoundSys->ResumeAll();
    }
    if (mVideoPlayer) {
        mVideoPlayer->UnFrozen();
    }
    qmxcore::LogMessage(qmxcore::ELogSeverity::Info, kGameAppRunSourceName, __LINE__,
                        L"UnPause. Frozen");
    CorrectDisplaySetings();
    if (mInputSys) {
        mInputSys->ClearAllState();
        mInputSys->Update();
        mInputSys->UpdateVisibleSysCursor(0);
    }
    if (mGame) {
        mGame->UnPause();
    }
}
