#include "SdlWindowSystem.h"

#include "SdlInput.h"
#include "SdlScreenSource.h"
#include "X11Focus.h"
#include "X11WindowSize.h"
#include "platform/ScreenInfo.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/WideText.h"

namespace qmxsdl {

namespace {

const char* const kSdlWindowSystemSource = "engine/SdlWindowSystem";

// Windows values the messages carry.
constexpr uintptr_t kSizeRestored = 0;
constexpr uintptr_t kSizeMaximized = 2;
constexpr uintptr_t kSpiSetWorkArea = 0x002F;
constexpr intptr_t kKeyEnter = 13;

intptr_t MakeLParam(int low, int high) {
    return static_cast<intptr_t>((static_cast<uint32_t>(high & 0xFFFF) << 16) |
                                 static_cast<uint32_t>(low & 0xFFFF));
}

}  // namespace

CSdlWindowSystem::CSdlWindowSystem() {
    // The game measures the screen through the platform layer; on the desktop SDL answers.
    InstallSdlScreenSource();
}

CSdlWindowSystem::~CSdlWindowSystem() {
    // The game destroys its window through DestroyWnd; one still open at exit goes quietly,
    // without messages to a procedure that may be gone.
    DestroyPlatformWindow();
    // Queries after the window system would start SDL's video again only to ask.
    platform::SetScreenSource({});
    ReleaseSdlVideoHold();
}

bool CSdlWindowSystem::CreatePlatformWindow() {
    if (mWindow) {
        return ResizePlatformWindow();
    }
    if (!HoldSdlVideo()) {
        return false;
    }
    mVideoStarted = true;
    // Closing the window is the game's decision (it may refuse); only a signal quits.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (mFullScreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    const std::string title = qmxcore::ToUtf8(mTitle);
    mWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               mWidth, mHeight, flags);
    if (!mWindow) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kSdlWindowSystemSource, __LINE__,
                            L"SDL window %i x %i: %s", mWidth, mHeight,
                            qmxcore::FromUtf8(SDL_GetError()).c_str());
        mVideoStarted = false;
        return false;
    }
    mWindowId = SDL_GetWindowID(mWindow);
    MeasureDesktop(mDesktopWidth, mDesktopHeight);
    return true;
}

bool CSdlWindowSystem::ResizePlatformWindow() {
    if (!mWindow) {
        return false;
    }
    if (mFullScreen) {
        if (SDL_SetWindowFullscreen(mWindow, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kSdlWindowSystemSource, __LINE__,
                                L"Full screen: %s", qmxcore::FromUtf8(SDL_GetError()).c_str());
            return false;
        }
        return true;
    }
    if (SDL_SetWindowFullscreen(mWindow, 0) != 0) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kSdlWindowSystemSource, __LINE__,
                            L"Window mode: %s", qmxcore::FromUtf8(SDL_GetError()).c_str());
        return false;
    }
    SDL_SetWindowSize(mWindow, mWidth, mHeight);
    SDL_SetWindowPosition(mWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    return true;
}

void CSdlWindowSystem::CorrectSizeWindow(int width, int height, int fullScreen) {
    const bool full = fullScreen != 0;
    const bool resize = width > 0 && height > 0 && (width != mWidth || height != mHeight);
    if (!resize && full == IsShownFullScreen()) {
        mFullScreen = full;
        return;
    }
    if (resize) {
        mWidth = width;
        mHeight = height;
    }
    mFullScreen = full;
    ResizePlatformWindow();
}

void CSdlWindowSystem::Restore() {
    if (mWindow) {
        SDL_RestoreWindow(mWindow);
        // After mapping it again SDL may still take the window for hidden, and a hidden
        // window is never raised.
        SDL_ShowWindow(mWindow);
    }
    // The game hears of the restore at once, as on Windows.
    CWindowSystem::Restore();
}

bool CSdlWindowSystem::BringToFront() {
    if (!mWindow) {
        return CWindowSystem::BringToFront();
    }
    SDL_RaiseWindow(mWindow);
    return IsForeground();
}

bool CSdlWindowSystem::IsForeground() const {
    // The base takes a new window for the front one until a focus event says otherwise,
    // and a window manager (or none, under Xvfb) may never send one: ask SDL.
    return mWindow ? (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_INPUT_FOCUS) != 0
                   : CWindowSystem::IsForeground();
}

void CSdlWindowSystem::DestroyPlatformWindow() {
    if (mWindow) {
        SDL_DestroyWindow(mWindow);
        mWindow = nullptr;
        mWindowId = 0;
    }
    // SDL's video stays up for the process (a re-init or a last query may follow).
    mVideoStarted = false;
}

void CSdlWindowSystem::GetWindowSize(int& width, int& height) const {
    width = mWidth;
    height = mHeight;
    if (mWindow) {
        SDL_GetWindowSize(mWindow, &width, &height);
        QueryX11WindowSize(mWindow, width, height);
    }
}

void CSdlWindowSystem::GetDrawableSize(int& width, int& height) const {
    width = mWidth;
    height = mHeight;
    if (mWindow) {
        SDL_GL_GetDrawableSize(mWindow, &width, &height);
        // On X11 the drawable is the window itself.
        QueryX11WindowSize(mWindow, width, height);
    }
}

bool CSdlWindowSystem::GetClientSize(int& width, int& height) const {
    if (!mWindow) {
        return false;
    }
    GetWindowSize(width, height);
    return true;
}

bool CSdlWindowSystem::IsShownFullScreen() const {
    return mWindow && (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_FULLSCREEN) != 0;
}

void CSdlWindowSystem::MeasureDesktop(int& width, int& height) {
    // The game measures the desktop before it opens its window: that start is the window's.
    if (!HoldSdlVideo()) {
        return;
    }
    const int display = mWindow ? SDL_GetWindowDisplayIndex(mWindow) : 0;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.w > 0 &&
        mode.h > 0) {
        width = mode.w;
        height = mode.h;
    }
}

void CSdlWindowSystem::PumpPlatformEvents() {
    if (!mVideoStarted) {
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        HandleEvent(event);
    }
    // The window that took the focus went, and without a window manager nothing hands it
    // back (no focus-in comes): with no other window holding it, the game is active again.
    if (mFocusTakenAway && mWindow) {
        const EX11Focus holder = QueryX11Focus(mWindow);
        if (holder == EX11Focus::Ours || holder == EX11Focus::Nobody) {
            mFocusTakenAway = false;
            PostMessageWnd(qmxcore::kWmActivateApp, 1, 0);
        }
    }
}

bool CSdlWindowSystem::FocusTakenElsewhere() const {
    // Without a window manager SDL gives its window the focus itself, and the X server may
    // take it back to no window at all (or to the pointer's) with nothing else on the
    // screen: SDL still reports a loss. Only another window holding the focus is one.
    const EX11Focus holder = QueryX11Focus(mWindow);
    if (holder == EX11Focus::Ours || holder == EX11Focus::Nobody) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Info, kSdlWindowSystemSource, __LINE__,
                            L"Focus lost with no other window holding it: the window stays "
                            L"active.");
        return false;
    }
    return true;
}

bool CSdlWindowSystem::IsAltEnter(const SDL_KeyboardEvent& event) const {
    const SDL_Keycode key = event.keysym.sym;
    return event.type == SDL_KEYDOWN && !event.repeat && (event.keysym.mod & KMOD_ALT) != 0 &&
           (key == SDLK_RETURN || key == SDLK_KP_ENTER);
}

void CSdlWindowSystem::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            // A signal or the session ending: ask like the close button does.
            PostMessageWnd(qmxcore::kWmClose);
            return;
        case SDL_WINDOWEVENT:
            if (event.window.windowID == mWindowId) {
                HandleWindowEvent(event.window);
            }
            return;
        case SDL_DISPLAYEVENT:
            // A display came, went or turned: the game re-measures the desktop itself.
            PostMessageWnd(qmxcore::kWmDisplayChange, 32,
                           MakeLParam(mDesktopWidth, mDesktopHeight));
            PostMessageWnd(qmxcore::kWmSettingChange, kSpiSetWorkArea, 0);
            return;
        case SDL_KEYDOWN:
            if (IsAltEnter(event.key)) {
                // Windows turns Alt+Enter into the key-menu system command; the game's
                // procedure switches the screen mode on it. The Enter is not input.
                PostMessageWnd(qmxcore::kWmSysCommand, qmxcore::kScKeyMenu, kKeyEnter);
                return;
            }
            break;
        default:
            break;
    }
    if (mInput) {
        mInput->OnSdlEvent(event);
    }
}

void CSdlWindowSystem::HandleWindowEvent(const SDL_WindowEvent& event) {
    int width = 0;
    int height = 0;
    GetWindowSize(width, height);
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            PostMessageWnd(qmxcore::kWmClose);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            PostMessageWnd(qmxcore::kWmSize, qmxcore::kSizeMinimized, 0);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            PostMessageWnd(qmxcore::kWmSize, kSizeRestored, MakeLParam(width, height));
            break;
        case SDL_WINDOWEVENT_MAXIMIZED:
            PostMessageWnd(qmxcore::kWmSize, kSizeMaximized, MakeLParam(width, height));
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            mFocusTakenAway = false;
            PostMessageWnd(qmxcore::kWmActivateApp, 1, 0);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (!FocusTakenElsewhere()) {
                break;
            }
            mFocusTakenAway = true;
            PostMessageWnd(qmxcore::kWmActivateApp, 0, 0);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // The frame needs drawing again (the game draws one while paused).
            PostMessageWnd(qmxcore::kWmNcPaint);
            break;
        default:
            break;
    }
}

}  // namespace qmxsdl
