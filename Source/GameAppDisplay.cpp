// Display changes between frames: the pending change of the options screen, the checks
// after activation or a desktop change, Alt+Enter, and a device lost to a rotation.
#include "AppSetting.h"
#include "DisplayModes.h"
#include "EngineGlobals.h"
#include "Game.h"
#include "GameApp.h"
#include "IniFile.h"
#include "LoadProgress.h"
#include "Player/SUserInfo.h"
#include "Player/UserList.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WindowSystem.h"

extern SUserInfo CurrentUser;
extern CUserList* UserList;

namespace {

// The log's source column: the file these lines are in.
constexpr const char* kGameAppDisplaySourceName = "Source/GameAppDisplay";

// The device test's answer for a device that can be reset (a display change).
constexpr int kDeviceNotReset = static_cast<int>(0x8876086C);

void DisplayInfo(int line, const wchar_t* text) {
    qmxcore::LogMessage(qmxcore::ELogSeverity::Info, kGameAppDisplaySourceName, line, L"%s", text);
}
void DisplayError(int line, const wchar_t* text) {
    qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kGameAppDisplaySourceName, line, L"%s", text);
}

// Tries the platform's mode first, then the window system. With neither, the stored desktop size
// is the starting value, so a caller that compares the two sees no rotation.
void MeasureScreen(int& width, int& height) {
    width = DesktopWidth;
    height = DesktopHeight;
    if (platform::GetDisplayMode(width, height)) {
        return;
    }
    if (mWindowSys) {
        width = mWindowSys->GetDesktopWidth();
        height = mWindowSys->GetDesktopHeight();
    }
}

// After a rebuilt device the interface lays itself out again and the player keeps the
// mode in use.
void AfterDeviceRebuilt() {
    if (!mGame) {
        return;
    }
    mGame->ReInitInterface();
    InitCamera();
    CurrentUser.FullScreen = RenderParams.FullScreen;
    CurrentUser.Wide = RenderParams.Wide;
    // A windowed size is not stored, so the profile keeps its last full-screen size, and Alt+Enter
    // takes that size when it goes back to full screen.
    if (RenderParams.FullScreen) {
        CurrentUser.Width = RenderParams.Width;
        CurrentUser.Height = RenderParams.Height;
    }
    if (UserList) {
        UserList->AddOrReplace(CurrentUser);
    }
}

// Window and device take RenderParams; the message names the caller's stage.
bool RebuildDevice(int line, const wchar_t* windowFailure, const wchar_t* renderFailure) {
    Apply2DSpace(RenderParams);
    if (!mWindowSys || mWindowSys->ReInit(RenderParams.Width, RenderParams.Height,
                                          &RenderParams.FullScreen, 0, nullptr) < 0) {
        DisplayError(line, windowFailure);
        return false;
    }
    if (mRenderSys->ReInit(mWindowSys, RenderParams, 1) < 0) {
        DisplayError(line, renderFailure);
        return false;
    }
    CalculateInterfaceKoef();
    return true;
}

}  // namespace

// Fits the display to the current desktop: a full rebuild when the mode no longer suits it,
// otherwise just a new layout. Returns 0 only when the rebuild fails.
int CGameApp::CorrectDisplaySetings() {
    DisplayInfo(__LINE__, L"Begin Correct Display setings");
    // A pending change or Alt+Enter rebuilds the device itself. Resizing the window in that work
    // sends messages that can lead back here, and a second rebuild inside the first must not
    // start.
    if (DisplayChange || AltEnterDepth > 0) {
        return 1;
    }
    qmxcore::LogMessage(qmxcore::ELogSeverity::Info, kGameAppDisplaySourceName, __LINE__,
                        L"Begin correct. w = %i h = %i", DesktopWidth, DesktopHeight);
    bool rebuild = false;
    if (mRenderSys) {
        CalculateWindowSize();
        if (!RenderParams.FullScreen) {
            // Rebuilds unless the calculated window size equals the one in use. With 1024 x 768 in
            // both, nothing is rebuilt; with 800 x 600 in use it is. A width of 0, meaning no
            // windowed mode, also leads to a rebuild.
            rebuild = !(WindowedMode.Width != 0 && WindowedMode.Width == RenderParams.Width &&
                        WindowedMode.Height == RenderParams.Height);
        } else {
            const bool desktopWider = DesktopWidth > DesktopHeight;
            // Full screen is rebuilt when mode and desktop stand in different orientations: a mode
            // of 1920 x 1080 on a desktop of 1080 x 1920. A square desktop counts as not wide, so
            // a wide mode on it is rebuilt too.
            rebuild = (RenderParams.Height > RenderParams.Width && desktopWider) ||
                      (RenderParams.Width > RenderParams.Height && !desktopWider);
        }
    }
    if (rebuild) {
        DisplayInfo(__LINE__, L"Correct Display setings all");
        if (!InitRenderParams(RenderParams)) {
            DisplayError(__LINE__, L"Correct Display InitRenderParams.");
            return 0;
        }
        if (!RebuildDevice(__LINE__, L"Correct Display mWindowSys ReInit.",
                           L"Correct Display mRenderSys ReInit.")) {
            return 0;
        }
        AfterDeviceRebuilt();
        ForgetWindowSize();
        SetConfig();
    } else {
        // The device stays, but the factors, camera and interface are worked out again. The
        // profile is not touched on this path, since the mode is the same.
        Apply2DSpace(RenderParams);
        CalculateInterfaceKoef();
        SetConfig();
        InitCamera();
        if (mGame) {
            mGame->ReInitInterface();
        }
    }
    DisplayInfo(__LINE__, L"End Correct Display setings");
    return 1;
}

void CGameApp::ChangeScreenModeForAltEnter() {
    DisplayInfo(__LINE__, L"Begin ChangeScreenModeForAltEnter");
    if (!mRenderSys) {
        DisplayInfo(__LINE__, L"End ChangeScreenModeForAltEnter");
        return;
    }
    if (RenderParams.FullScreen) {
        CalculateWindowSize();
        // A width of 0 means that no windowed mode fits, so the game stays in full screen with
        // RenderParams unchanged.
        if (WindowedMode.Width == 0) {
            DisplayError(__LINE__, L"ChangeScreenModeForAltEnter: Can not run in window mode");
            return;
        }
        RenderParams.FullScreen = 0;
    } else {
        RenderParams.FullScreen = 1;
        // RenderParams may hold a window's size here, so the full-screen size is taken from the
        // player's profile.
        RenderParams.Width = CurrentUser.Width;
        RenderParams.Height = CurrentUser.Height;
    }
    if (!InitRenderParams(RenderParams)) {
        DisplayError(__LINE__, L"ChangeScreenModeForAltEnter InitRenderParams.");
        return;
    }
    if (!RebuildDevice(__LINE__, L"ChangeScreenModeForAltEnter mWindowSys ReInit.",
                       L"ChangeScreenModeForAltEnter mRenderSys ReInit.")) {
        return;
    }
    AfterDeviceRebuilt();
    ForgetWindowSize();
    SetConfig();
    DisplayInfo(__LINE__, L"End ChangeScreenModeForAltEnter");
}

// Carries out the change waiting in DisplayChange: 2 only lays out again for NewRenderParams, 3
// goes back to an earlier mode, and other values try a new one. False means the game cannot go on;
// true covers a failed new mode too, which DisplayChangeResult then reports as 1.
bool CGameApp::ApplyDisplayChange() {
    if (DisplayChange == 2) {
        DisplayChange = 0;
        Apply2DSpace(NewRenderParams);
        CalculateInterfaceKoef();
        return true;
    }
    const int change = DisplayChange;
    const bool revert = change == 3;
    { CIniFile ini; }  // makes game.ini when it is missing
    // These three are not part of the requested change, so the new parameters take them from the
    // mode in use.
    NewRenderParams.Antialising = RenderParams.Antialising;
    NewRenderParams.Leading = RenderParams.Leading;
    NewRenderParams.Trailing = RenderParams.Trailing;
    // A failed revert leaves nothing to go back to: the game closes.
    auto renderFailed = [&](int line) {
        // The two cases differ in what is left: a failed new mode can still be reverted, so the
        // frame goes on with result 1, while a failed revert ends with false.
        if (revert) {
            DisplayError(line, L"mRenderSys re ReInit.");
            return false;
        }
        DisplayError(line, L"mRenderSys ReInit.");
        DisplayChangeResult = 1;
        return true;
    };
    bool applied = false;
    if (!InitRenderParams(NewRenderParams)) {
        if (!renderFailed(__LINE__)) {
            return false;
        }
    } else {
        Apply2DSpace(NewRenderParams);
        // RenderParams still describes the old mode here, which is what shows a step from full
        // screen to a window further down.
        const bool wasFullScreen = RenderParams.FullScreen != 0;
        // A window that cannot be changed is fatal for a new mode and a revert alike, so it does
        // not go through renderFailed.
        if (!mWindowSys || mWindowSys->ReInit(NewRenderParams.Width, NewRenderParams.Height,
                                              &NewRenderParams.FullScreen, 1, nullptr) < 0) {
            DisplayError(__LINE__, L"mWindowSys ReInit.");
            return false;
        }
        if (!mRenderSys || mRenderSys->ReInit(mWindowSys, NewRenderParams, 1) < 0) {
            if (!renderFailed(__LINE__)) {
                return false;
            }
        } else {
            applied = true;
            ForgetWindowSize();
            CalculateInterfaceKoef();
            // Leaving full screen gives the desktop its own mode back, so the window system, the
            // render system and the stored metrics are all measured anew.
            if (wasFullScreen && !NewRenderParams.FullScreen) {
                mWindowSys->UpdateSizeDesktop(0);
                mRenderSys->UpdateSizeDesktop(0);
                UpdateDesktopMetrics(0);
                RestoreDesktopMode();
                // Out of full screen the desktop shows again: its put-off wallpaper too.
                ApplyPendingWallpaper();
            }
        }
    }
    // Result 2 reports a finished revert. A new mode that worked sets no result here.
    if (applied && revert) {
        DisplayChangeResult = 2;
    }
    DisplayChange = 0;
    return true;
}

// FollowWindowSize ignores sizes of 0 and below, so 0 x 0 matches no real window and the next call
// looks at the size afresh. Needed after a rebuild, which has already laid the interface out for
// RenderParams.
void CGameApp::ForgetWindowSize() {
    seenWindowWidth = seenWindowHeight = 0;
    laidOutForWindow = false;
}

// Adapts the layout when the window really has another size than the mode asked for, without
// rebuilding the device. Asked for 1024 x 768 but given 1000 x 700, it lays out for 1000 x 700;
// when the window later becomes 1024 x 768, it lays out once more for RenderParams.
void CGameApp::FollowWindowSize() {
    int width = 0;
    int height = 0;
    // A minimized window can report an empty client area, which would give a useless layout; a
    // size already handled is skipped as well.
    if (!mWindowSys || !mWindowSys->GetClientSize(width, height) || width <= 0 || height <= 0 ||
        (width == seenWindowWidth && height == seenWindowHeight)) {
        return;
    }
    seenWindowWidth = width;
    seenWindowHeight = height;
    // Full screen takes the desktop's own mode; a window, the size the mode asked for.
    const bool asked =
        RenderParams.FullScreen != 0
            ? width == mWindowSys->GetDesktopWidth() && height == mWindowSys->GetDesktopHeight()
            : width == RenderParams.Width && height == RenderParams.Height;
    // The asked size needs work only when the last layout was made for some other size.
    if (asked && !laidOutForWindow) {
        return;
    }
    // A copy, so RenderParams keeps the asked mode; the next call compares the window with it.
    qmxcore::SDevInitParams params = RenderParams;
    if (!asked) {
        params.FullScreen = 0;
        params.Width = width;
        params.Height = height;
    }
    laidOutForWindow = !asked;
    qmxcore::LogMessage(qmxcore::ELogSeverity::Info, kGameAppDisplaySourceName, __LINE__,
                        L"The window is %i x %i (asked: %i x %i, full screen %i).", width, height,
                        RenderParams.Width, RenderParams.Height, RenderParams.FullScreen);
    Apply2DSpace(params);
    CalculateInterfaceKoef();
    InitCamera();
    if (mGame) {
        mGame->ReInitInterface();
    }
}

// Returns 1 to keep running and 0 to close the game. Results other than kDeviceNotReset are passed
// over, and so is a lost device in windowed mode.
int CGameApp::HandleLostDevice(int deviceResult) {
    if (deviceResult != kDeviceNotReset) {
        return 1;
    }
    int width = 0;
    int height = 0;
    MeasureScreen(width, height);
    qmxcore::LogMessage(qmxcore::ELogSeverity::Info, kGameAppDisplaySourceName, __LINE__,
                        L"RenderFrame. w = %i h = %i wb = %i hb = %i", width, height, DesktopWidth,
                        DesktopHeight);
    // Compares the screen now with the stored desktop: 1080 x 1920 against 1920 x 1080 is a turn.
    // This has to come before the metrics are updated, or both sides would be the same.
    const bool turned = (width > height && DesktopHeight > DesktopWidth) ||
                        (height > width && DesktopWidth > DesktopHeight);
    if (!RenderParams.FullScreen) {
        return 1;
    }
    if (!turned) {
        // A full-screen device lost for good: the game closes in order.
        return 0;
    }
    // CorrectDisplaySetings decides on a rebuild from the stored desktop size, so the new metrics
    // must be in place before the call.
    UpdateDesktopMetrics(1);
    if (mWindowSys) {
        mWindowSys->UpdateSizeDesktop(1);
    }
    if (mRenderSys) {
        mRenderSys->UpdateSizeDesktop(1);
    }
    return CorrectDisplaySetings() ? 1 : 0;
}

// Messages that break out of the switch still get the default handling at the end; returning 0
// keeps a message from it, which is how a close is held back.
intptr_t CGameApp::WindowProc(qmxcore::CWindowSystem* window, unsigned message, uintptr_t wParam,
                              intptr_t lParam) {
    switch (message) {
        case qmxcore::kWmDestroy:
            ReleaseNoWindow();
            break;
        case qmxcore::kWmSize:
            minimized = wParam == qmxcore::kSizeMinimized ? 1 : 0;
            Activate();
            break;
        case qmxcore::kWmClose:
            if (StartingUp) {
                // Closing the loading screen stops loading; the window stays.
                if (mLoadProgress) {
                    mLoadProgress->SetAbort();
                }
                return 0;
            }
            // RequestExit returns true when it has left the quit to the next Update, which saves
            // the profile first, so the window must stay for now. It returns false when the exit
            // menu was open: this close is then the answer and goes through, as it does for an
            // inactive game.
            if (!Quitting && IsActive() && mGame && mGame->RequestExit()) {
                return 0;
            }
            closeAccepted = 1;
            break;
        case qmxcore::kWmSettingChange:
            // An active windowed game reacts only to a rotation, an inactive one just refreshes
            // its desktop figures, and an active full-screen game does nothing here.
            if (IsActive() && !RenderParams.FullScreen) {
                int width = 0;
                int height = 0;
                MeasureScreen(width, height);
                const bool turned = (width > height && DesktopWidth < DesktopHeight) ||
                                    (width < height && DesktopWidth > DesktopHeight);
                if (turned) {
                    window->UpdateSizeDesktop(1);
                    if (mRenderSys) {
                        mRenderSys->UpdateSizeDesktop(1);
                    }
                    UpdateDesktopMetrics(1);
                    RememberDesktopSize();
                    CorrectDisplaySetings();
                }
            } else if (!IsActive()) {
                window->UpdateSizeDesktop(0);
                if (mRenderSys) {
                    mRenderSys->UpdateSizeDesktop(0);
                }
                UpdateDesktopMetrics(0);
                RememberDesktopSize();
            }
            break;
        case qmxcore::kWmActivateApp:
            active = wParam != 0 ? 1 : 0;
            Activate();
            break;
        case qmxcore::kWmNcPaint:
            // An inactive game redraws when its frame is painted. The step of 0 means that no game
            // time passes.
            if (!StartingUp && !IsActive() && !Quitting) {
                RenderFrame(0.0f);
            }
            break;
        case qmxcore::kWmSysCommand:
            // Windows uses the low four bits of wParam itself, so they are masked off before the
            // comparison: 0xF103 becomes 0xF100. The 13 is the Enter key.
            if ((wParam & 0xFFF0) == qmxcore::kScKeyMenu && lParam == 13) {
                // While this is above 0, CorrectDisplaySetings returns at once. It is cleared
                // after the call, so early returns inside the mode change are covered too.
                ++AltEnterDepth;
                ChangeScreenModeForAltEnter();
                AltEnterDepth = 0;
            }
            break;
        case qmxcore::kWmEnterMenuLoop:
        case qmxcore::kWmEnterSizeMove:
            // Windows runs its own loop while a menu is open or the window is dragged, so the game
            // counts as inactive until the matching exit message.
            active = 0;
            Activate();
            break;
        case qmxcore::kWmExitMenuLoop:
        case qmxcore::kWmExitSizeMove:
            active = 1;
            Activate();
            break;
        default:
            break;
    }
    return window->DefWindowProc(message, wParam, lParam);
}

intptr_t WndProc(qmxcore::CWindowSystem* window, unsigned message, uintptr_t wParam,
                 intptr_t lParam) {
    // Input sees the message first, even when the game does not handle it. Before GameApp is set,
    // or for a window other than mWindowSys, the default handling is all that follows.
    if (mInputSys) {
        mInputSys->InputWindowProc(window, message, wParam, lParam);
    }
    if (!GameApp || window != mWindowSys) {
        return window->DefWindowProc(message, wParam, lParam);
    }
    return GameApp->WindowProc(window, message, wParam, lParam);
}
