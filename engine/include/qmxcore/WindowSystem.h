#pragma once
// The game window. The game hands it a window procedure and gets every window event as a
// Windows-style message (the numbers below), so the game's own procedure stays as written.
// The platform behind it is chosen by linking a backend (CreateWindowSystem).
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace qmxcore {

class CWindowSystem;

// Message numbers the game's window procedure handles (the Windows values).
enum EWindowMessage : unsigned {
    kWmDestroy = 0x0002,
    kWmSize = 0x0005,
    kWmActivate = 0x0006,
    kWmClose = 0x0010,
    kWmQuit = 0x0012,
    kWmSettingChange = 0x001A,
    kWmActivateApp = 0x001C,
    kWmDisplayChange = 0x007E,
    kWmNcPaint = 0x0085,
    kWmKeyDown = 0x0100,
    kWmKeyUp = 0x0101,
    kWmChar = 0x0102,
    kWmSysCommand = 0x0112,
    kWmMouseMove = 0x0200,
    kWmLButtonDown = 0x0201,
    kWmLButtonUp = 0x0202,
    kWmRButtonDown = 0x0204,
    kWmRButtonUp = 0x0205,
    kWmMButtonDown = 0x0207,
    kWmMButtonUp = 0x0208,
    kWmMouseWheel = 0x020A,
    kWmEnterMenuLoop = 0x0211,
    kWmExitMenuLoop = 0x0212,
    kWmEnterSizeMove = 0x0231,
    kWmExitSizeMove = 0x0232,
};
constexpr uintptr_t kSizeMinimized = 1;   // wParam of kWmSize
constexpr uintptr_t kScKeyMenu = 0xF100;  // wParam of kWmSysCommand (Alt+key; lParam = key)
constexpr int kPeekQuit = 3;              // PeekMessageWindow: the program should end

using WindowProc = intptr_t (*)(CWindowSystem* window, unsigned message, uintptr_t wParam,
                                intptr_t lParam);

struct SWindowMessage {
    unsigned message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

class CWindowSystem {
public:
    virtual ~CWindowSystem() = default;

    // title, class title, style, client size, full-screen flag (read on every ReInit),
    // the game's window procedure, parent. Negative on failure.
    virtual int Init(const wchar_t* title, const wchar_t* classTitle, int style, int width,
                     int height, int* fullScreen, WindowProc proc, void* parent);
    virtual int ReInit(int width, int height, int* fullScreen, int flag, void* parent);
    // Delivers waiting events to the window procedure; kPeekQuit once the window is gone.
    virtual int PeekMessageWindow();
    virtual void CorrectSizeWindow(int width, int height, int fullScreen);
    virtual void UpdateSizeDesktop(int rotated);
    virtual bool IsDelete() const { return mDeleting; }
    virtual void DestroyWnd();
    virtual void* GetHandle() const { return mHandle; }
    // What a second start asks of the running one: restore a minimised window and bring
    // it to the front. The base follows the size and activation messages it delivers.
    virtual bool IsIconic() const { return mIconic; }
    virtual bool IsVisible() const { return mCreated; }
    virtual void Restore();
    // Raises the window and gives it the focus; true when it is in front afterwards.
    virtual bool BringToFront();
    virtual bool IsForeground() const { return mForeground; }

    // The size the window really has, in window units, where the platform can tell it (a
    // window manager may refuse or delay a size or full screen); false where the window is
    // only the size asked for.
    virtual bool GetClientSize(int& /*width*/, int& /*height*/) const { return false; }
    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    bool IsFullScreen() const { return mFullScreen; }
    int GetDesktopWidth() const { return mDesktopWidth; }
    int GetDesktopHeight() const { return mDesktopHeight; }
    const std::wstring& GetTitle() const { return mTitle; }
    const std::wstring& GetClassTitle() const { return mClassTitle; }
    bool IsCreated() const { return mCreated; }

    // Runs the game's procedure on a message now (what the platform does for each event).
    intptr_t SendMessageWnd(unsigned message, uintptr_t wParam = 0, intptr_t lParam = 0);
    // Queues a message for the next PeekMessageWindow.
    void PostMessageWnd(unsigned message, uintptr_t wParam = 0, intptr_t lParam = 0);
    // What the game's procedure falls back on: a close destroys the window, a destroy ends
    // the message loop.
    intptr_t DefWindowProc(unsigned message, uintptr_t wParam, intptr_t lParam);

protected:
    // Platform hooks; the base keeps the bookkeeping.
    virtual bool CreatePlatformWindow() { return true; }
    virtual bool ResizePlatformWindow() { return true; }
    virtual void DestroyPlatformWindow() {}
    virtual void PumpPlatformEvents() {}
    virtual void MeasureDesktop(int& width, int& height);

    std::wstring mTitle;
    std::wstring mClassTitle;
    int mStyle = 0;
    int mWidth = 0;
    int mHeight = 0;
    bool mFullScreen = false;
    int* mFullScreenFlag = nullptr;
    WindowProc mProc = nullptr;
    void* mHandle = nullptr;
    bool mCreated = false;
    bool mDeleting = false;
    bool mQuit = false;
    bool mIconic = false;
    bool mForeground = true;
    int mDesktopWidth = 1280;
    int mDesktopHeight = 960;
    std::deque<SWindowMessage> mQueue;
};

// Defined by the linked backend (null or SDL).
std::unique_ptr<CWindowSystem> CreateWindowSystem();

}  // namespace qmxcore
