/*
 * Keeps the platform-independent state of the game window and routes its messages. Init records
 * the settings and creates the platform window; after that PeekMessageWindow is to be called
 * regularly to pump events and deliver the queue. Posted messages wait in mQueue, while sent ones
 * go at once through SendMessageWnd, which updates the minimized and foreground flags and then
 * calls the game's procedure or the default one. DestroyWnd ends the cycle by setting mQuit, which
 * the next PeekMessageWindow reports as kPeekQuit.
 */
#include "qmxcore/WindowSystem.h"

#include "qmxcore/DebugLog.h"

namespace qmxcore {

int CWindowSystem::Init(const wchar_t* title, const wchar_t* classTitle, int style, int width,
                        int height, int* fullScreen, WindowProc proc, void* /*parent*/) {
    if (width <= 0 || height <= 0) {
        LogMessage(ELogSeverity::Error, "engine/WindowSystem", __LINE__, L"Window size %i x %i.",
                   width, height);
        return -1;
    }
    mTitle = title ? title : L"";
    mClassTitle = classTitle ? classTitle : L"";
    mStyle = style;
    mWidth = width;
    mHeight = height;
    // The pointer itself is kept and read again by ReInit, so the caller's variable must outlive
    // the window or be replaced there.
    mFullScreenFlag = fullScreen;
    mFullScreen = fullScreen && *fullScreen != 0;
    mProc = proc;
    mDeleting = false;
    mQuit = false;
    if (!CreatePlatformWindow()) {
        LogMessage(ELogSeverity::Error, "engine/WindowSystem", __LINE__, L"Create window %s.",
                   mTitle.c_str());
        return -1;
    }
    mCreated = true;
    mHandle = this;
    return 1;
}

int CWindowSystem::ReInit(int width, int height, int* fullScreen, int /*flag*/, void* /*parent*/) {
    if (!mCreated || width <= 0 || height <= 0) {
        return -1;
    }
    mWidth = width;
    mHeight = height;
    // Null keeps the flag pointer from before, whose current value is then read afresh.
    if (fullScreen) {
        mFullScreenFlag = fullScreen;
    }
    mFullScreen = mFullScreenFlag && *mFullScreenFlag != 0;
    return ResizePlatformWindow() ? 1 : -1;
}

int CWindowSystem::PeekMessageWindow() {
    PumpPlatformEvents();
    // Messages posted while handling others wait for the next call, like a real queue.
    size_t count = mQueue.size();
    // The empty check is needed besides the count: a handler that calls PeekMessageWindow itself
    // can drain the queue in the middle of this loop.
    while (count-- > 0 && !mQueue.empty()) {
        // Copied out, since pop_front destroys the element and the handler may post new messages.
        const SWindowMessage message = mQueue.front();
        mQueue.pop_front();
        SendMessageWnd(message.message, message.wParam, message.lParam);
    }
    return mQuit ? kPeekQuit : 0;
}

void CWindowSystem::CorrectSizeWindow(int width, int height, int fullScreen) {
    // An unchanged or non-positive size skips the resize, but the full-screen state is still taken
    // over below.
    if (width > 0 && height > 0 && (width != mWidth || height != mHeight)) {
        mWidth = width;
        mHeight = height;
        ResizePlatformWindow();
    }
    mFullScreen = fullScreen != 0;
}

void CWindowSystem::UpdateSizeDesktop(int rotated) {
    int width = mDesktopWidth;
    int height = mDesktopHeight;
    MeasureDesktop(width, height);
    // Keeps the stored orientation when rotated is set: with 1920 x 1080 stored, a measured 1080 x
    // 1920 is swapped back to 1920 x 1080.
    if (rotated && (width > height) != (mDesktopWidth > mDesktopHeight)) {
        std::swap(width, height);
    }
    mDesktopWidth = width;
    mDesktopHeight = height;
}

void CWindowSystem::MeasureDesktop(int& /*width*/, int& /*height*/) {}

void CWindowSystem::DestroyWnd() {
    // The game's procedure may call back here while it handles the destroy message.
    if (!mCreated || mDeleting) {
        return;
    }
    mDeleting = true;
    // Sent while the platform window and mHandle still exist, so the procedure can use them one
    // last time.
    SendMessageWnd(kWmDestroy);
    DestroyPlatformWindow();
    mCreated = false;
    mHandle = nullptr;
    mQuit = true;
}

void CWindowSystem::Restore() {
    if (mIconic) {
        SendMessageWnd(kWmSize, 0, 0);
    }
}

bool CWindowSystem::BringToFront() {
    if (!mForeground) {
        SendMessageWnd(kWmActivateApp, 1, 0);
    }
    return mForeground;
}

intptr_t CWindowSystem::SendMessageWnd(unsigned message, uintptr_t wParam, intptr_t lParam) {
    // The flags change before the procedure runs, so it already sees the new state.
    if (message == kWmSize) {
        mIconic = wParam == kSizeMinimized;
    } else if (message == kWmActivateApp) {
        mForeground = wParam != 0;
    }
    // With a procedure set, the default handling is not run from here; a close message then
    // destroys the window only if the procedure sees to it.
    if (mProc) {
        return mProc(this, message, wParam, lParam);
    }
    return DefWindowProc(message, wParam, lParam);
}

void CWindowSystem::PostMessageWnd(unsigned message, uintptr_t wParam, intptr_t lParam) {
    mQueue.push_back({message, wParam, lParam});
}

intptr_t CWindowSystem::DefWindowProc(unsigned message, uintptr_t /*wParam*/, intptr_t /*lParam*/) {
    switch (message) {
        case kWmClose:
            DestroyWnd();
            return 0;
        case kWmQuit:
            mQuit = true;
            return 0;
        default:
            return 0;
    }
}

}  // namespace qmxcore
