#pragma once
// Mouse and keyboard state per frame. A backend (scripted for tests, SDL for the desktop)
// queues what happened; Update turns the queue into per-frame states:
//   1 went down this frame, 2 held (down now and in the frame before), 4 went up this
//   frame, 0 up. The game asks "went down or held" with two calls, so 2 excludes 1.
// A press and a release that arrive in the same frame are spread over two frames, so a
// fast click is never lost. Keys use the Windows virtual-key numbers.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace qmxcore {

class CWindowSystem;

enum EInputState : int { kInputUp = 0, kInputDown = 1, kInputHeld = 2, kInputReleased = 4 };

// Windows virtual-key numbers the game uses.
enum EVirtualKey : int {
    kVkBack = 0x08,
    kVkTab = 0x09,
    kVkReturn = 0x0D,
    kVkShift = 0x10,
    kVkControl = 0x11,
    kVkMenu = 0x12,
    kVkEscape = 0x1B,
    kVkSpace = 0x20,
    kVkLeft = 0x25,
    kVkUp = 0x26,
    kVkRight = 0x27,
    kVkDown = 0x28,
    kVkDelete = 0x2E,
    kVkF1 = 0x70,
};

constexpr int kMouseButtonCount = 3;  // 0 left, 1 right, 2 middle
constexpr int kVirtualKeyCount = 256;

struct SInputEvent {
    enum EKind { MouseMove, ButtonDown, ButtonUp, KeyDown, KeyUp, Char, Wheel } kind = MouseMove;
    int code = 0;  // button, virtual key, character or wheel delta
    int x = 0;     // mouse position in window pixels (MouseMove)
    int y = 0;
};

// Where the events come from. Backends also show or hide the system's own cursor.
class CInputBackend {
public:
    virtual ~CInputBackend() = default;
    virtual int Init(CWindowSystem* window) = 0;
    // Moves every event that arrived since the last call into `events`.
    virtual void Collect(std::deque<SInputEvent>& events) = 0;
    virtual void ShowSystemCursor(bool visible) = 0;
    // Moves the platform's mouse (the game places the cursor itself while dragging).
    virtual void WarpMouse(int /*x*/, int /*y*/) {}
    // A window message seen first by the input system (platforms that deliver input as
    // messages); true when it was input.
    virtual bool OnWindowMessage(unsigned /*message*/, uintptr_t /*wParam*/, intptr_t /*lParam*/) {
        return false;
    }
    virtual void Release() {}
};

class CInputSystem {
public:
    explicit CInputSystem(std::unique_ptr<CInputBackend> backend);
    ~CInputSystem();

    int Init(CWindowSystem* window);
    void Update();
    // First in the game's window procedure.
    bool InputWindowProc(CWindowSystem* window, unsigned message, uintptr_t wParam,
                         intptr_t lParam);
    bool IsButton(int button, int state) const;
    bool IsVKey(int key, int state) const;
    // Everything up, no edges, pending events dropped (focus changes).
    void ClearAllState();
    // Swallows this frame's edge of one button or key when it is in `state` (1 went down:
    // it reads held from now on; 4 went up: it reads up), so a later reader misses it.
    void ClearButtonState(int button, int state);
    void ClearVKeyState(int key, int state);
    void SetVisibleSystemCursor(bool visible);
    // Applies the wanted system-cursor visibility to the platform (the argument is unused
    // by the game; it passes 0).
    void UpdateVisibleSysCursor(int flag);
    bool IsVisibleSystemCursor() const { return mSystemCursorWanted; }
    bool IsSystemCursorShown() const { return mSystemCursorShown; }
    void Release();

    // Moves the mouse now (and the platform's pointer with it).
    void SetMousePosition(int x, int y);
    int GetMouseX() const { return mMouseX; }
    int GetMouseY() const { return mMouseY; }
    int GetWheelDelta() const { return mWheel; }
    // Characters typed this frame (edit boxes).
    const std::wstring& GetTypedText() const { return mTyped; }

    CInputBackend* GetBackend() const { return mBackend.get(); }

private:
    static int StateOf(bool now, bool before);

    std::unique_ptr<CInputBackend> mBackend;
    std::deque<SInputEvent> mEvents;
    std::array<bool, kMouseButtonCount> mButtons{};
    std::array<bool, kMouseButtonCount> mButtonsBefore{};
    std::array<bool, kVirtualKeyCount> mKeys{};
    std::array<bool, kVirtualKeyCount> mKeysBefore{};
    int mMouseX = 0;
    int mMouseY = 0;
    int mWheel = 0;
    std::wstring mTyped;
    bool mSystemCursorWanted = true;
    bool mSystemCursorShown = true;
    bool mInitialized = false;
};

// Defined by the linked backend (scripted or SDL).
std::unique_ptr<CInputBackend> CreateInputBackend();

}  // namespace qmxcore
