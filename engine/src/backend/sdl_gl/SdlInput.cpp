/*
 * Translates SDL mouse, wheel, key and text events into the core's input events, with positions in
 * back-buffer pixels and keys as Windows virtual-key codes. Init attaches the object to the SDL
 * window system, OnSdlEvent appends to mQueue, and Collect hands the queue over in order. The last
 * pointer position, in mX and mY, is stamped on each queued event, key and text events included.
 * Release detaches the object and must run while the window system still exists.
 */
#include "SdlInput.h"

#include "SdlWindowSystem.h"
#include "qmxcore/WideText.h"

namespace qmxsdl {

using qmxcore::SInputEvent;

// Scales each axis on its own, rounding toward zero. With a 1600x900 window and an 800x600 buffer,
// (400, 450) becomes (200, 300), and the last column, 1599, becomes 799. Nothing is clamped, so a
// point outside the window maps outside the buffer.
void MapWindowToBuffer(int x, int y, int windowWidth, int windowHeight, int bufferWidth,
                       int bufferHeight, int& outX, int& outY) {
    // Without a usable size the point passes through unscaled, which also avoids dividing by zero.
    if (windowWidth <= 0 || windowHeight <= 0 || bufferWidth <= 0 || bufferHeight <= 0) {
        outX = x;
        outY = y;
        return;
    }
    // Integer arithmetic in 64 bits: the same window point always gives the same pixel.
    outX = static_cast<int>(int64_t(x) * bufferWidth / windowWidth);
    outY = static_cast<int>(int64_t(y) * bufferHeight / windowHeight);
}

// Works from the scancode, the key's physical position, so the result does not follow the user's
// keyboard layout; typed characters come separately from SDL_TEXTINPUT. Runs of consecutive
// scancodes are computed, the rest are looked up, and 0 means the key has no mapping.
int VirtualKeyOf(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return 'A' + (scancode - SDL_SCANCODE_A);
    }
    // SDL places 0 after 9, whereas the character codes start with '0', so the zero key is left to
    // the table.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return '1' + (scancode - SDL_SCANCODE_1);
    }
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        return qmxcore::kVkF1 + (scancode - SDL_SCANCODE_F1);
    }
    // Keypad 5 gives 0x65. Keypad 0 again follows 9 in SDL's order and is found in the table.
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) {
        return 0x61 + (scancode - SDL_SCANCODE_KP_1);
    }
    struct SKey {
        SDL_Scancode scancode;
        int key;
    };
    // Left and right Shift, Control and Alt share one code, as do the two Enter keys, so the
    // resulting events do not tell them apart.
    static const SKey kKeys[] = {
        {SDL_SCANCODE_0, '0'},
        {SDL_SCANCODE_BACKSPACE, qmxcore::kVkBack},
        {SDL_SCANCODE_TAB, qmxcore::kVkTab},
        {SDL_SCANCODE_RETURN, qmxcore::kVkReturn},
        {SDL_SCANCODE_KP_ENTER, qmxcore::kVkReturn},
        {SDL_SCANCODE_LSHIFT, qmxcore::kVkShift},
        {SDL_SCANCODE_RSHIFT, qmxcore::kVkShift},
        {SDL_SCANCODE_LCTRL, qmxcore::kVkControl},
        {SDL_SCANCODE_RCTRL, qmxcore::kVkControl},
        {SDL_SCANCODE_LALT, qmxcore::kVkMenu},
        {SDL_SCANCODE_RALT, qmxcore::kVkMenu},
        {SDL_SCANCODE_PAUSE, 0x13},
        {SDL_SCANCODE_CAPSLOCK, 0x14},
        {SDL_SCANCODE_ESCAPE, qmxcore::kVkEscape},
        {SDL_SCANCODE_SPACE, qmxcore::kVkSpace},
        {SDL_SCANCODE_PAGEUP, 0x21},
        {SDL_SCANCODE_PAGEDOWN, 0x22},
        {SDL_SCANCODE_END, 0x23},
        {SDL_SCANCODE_HOME, 0x24},
        {SDL_SCANCODE_LEFT, qmxcore::kVkLeft},
        {SDL_SCANCODE_UP, qmxcore::kVkUp},
        {SDL_SCANCODE_RIGHT, qmxcore::kVkRight},
        {SDL_SCANCODE_DOWN, qmxcore::kVkDown},
        {SDL_SCANCODE_PRINTSCREEN, 0x2C},
        {SDL_SCANCODE_INSERT, 0x2D},
        {SDL_SCANCODE_DELETE, qmxcore::kVkDelete},
        {SDL_SCANCODE_KP_0, 0x60},
        {SDL_SCANCODE_KP_MULTIPLY, 0x6A},
        {SDL_SCANCODE_KP_PLUS, 0x6B},
        {SDL_SCANCODE_KP_MINUS, 0x6D},
        {SDL_SCANCODE_KP_PERIOD, 0x6E},
        {SDL_SCANCODE_KP_DIVIDE, 0x6F},
        {SDL_SCANCODE_SEMICOLON, 0xBA},
        {SDL_SCANCODE_EQUALS, 0xBB},
        {SDL_SCANCODE_COMMA, 0xBC},
        {SDL_SCANCODE_MINUS, 0xBD},
        {SDL_SCANCODE_PERIOD, 0xBE},
        {SDL_SCANCODE_SLASH, 0xBF},
        {SDL_SCANCODE_GRAVE, 0xC0},
        {SDL_SCANCODE_LEFTBRACKET, 0xDB},
        {SDL_SCANCODE_BACKSLASH, 0xDC},
        {SDL_SCANCODE_RIGHTBRACKET, 0xDD},
        {SDL_SCANCODE_APOSTROPHE, 0xDE},
    };
    for (const SKey& entry : kKeys) {
        if (entry.scancode == scancode) {
            return entry.key;
        }
    }
    return 0;
}

CSdlInput::~CSdlInput() {
    Release();
}

// Accepts only the SDL window system: any other kind, or null, fails the cast and gives -1 with
// nothing attached.
int CSdlInput::Init(qmxcore::CWindowSystem* window) {
    mWindow = dynamic_cast<CSdlWindowSystem*>(window);
    if (!mWindow) {
        return -1;
    }
    mWindow->AttachInput(this);
    // Start where the pointer already is, so the first frame does not jump.
    if (SDL_Window* sdl = mWindow->GetSdlWindow(); sdl && SDL_GetMouseFocus() == sdl) {
        int x = 0;
        int y = 0;
        // SDL reports this position relative to the window with mouse focus, hence the focus check
        // above.
        SDL_GetMouseState(&x, &y);
        MapMouse(x, y);
        mQueue.push_back({SInputEvent::MouseMove, 0, mX, mY});
    }
    return 1;
}

void CSdlInput::Release() {
    // Detaches only if this object is still the attached one, so an input attached later is not
    // disconnected. A second Release finds mWindow null and skips this.
    if (mWindow && mWindow->GetInput() == this) {
        mWindow->AttachInput(nullptr);
    }
    mWindow = nullptr;
    mQueue.clear();
}

// Appends behind whatever the caller's queue already holds and leaves mQueue empty.
void CSdlInput::Collect(std::deque<SInputEvent>& events) {
    while (!mQueue.empty()) {
        events.push_back(mQueue.front());
        mQueue.pop_front();
    }
}

void CSdlInput::ShowSystemCursor(bool visible) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

// Stores the position first, so events queued before SDL reports the motion already carry it. No
// event is queued here, and without a window only the stored position changes.
void CSdlInput::WarpMouse(int x, int y) {
    mX = x;
    mY = y;
    if (!mWindow || !mWindow->GetSdlWindow()) {
        return;
    }
    // Back-buffer pixels to window units: the inverse of MapMouse.
    int windowWidth = 0;
    int windowHeight = 0;
    mWindow->GetWindowSize(windowWidth, windowHeight);
    int wx = 0;
    int wy = 0;
    // Buffer and window sizes trade places: with an 800-wide buffer and a 1600-wide window, x 200
    // becomes 400. In a 600-wide window rounding can lose a pixel: 401 becomes 300, which MapMouse
    // turns back into 400.
    MapWindowToBuffer(x, y, mWindow->GetWidth(), mWindow->GetHeight(), windowWidth, windowHeight,
                      wx, wy);
    SDL_WarpMouseInWindow(mWindow->GetSdlWindow(), wx, wy);
}

// Asks for the sizes on each call, so a resized window takes effect with the next mouse event.
void CSdlInput::MapMouse(int x, int y) {
    if (!mWindow) {
        mX = x;
        mY = y;
        return;
    }
    int windowWidth = 0;
    int windowHeight = 0;
    mWindow->GetWindowSize(windowWidth, windowHeight);
    MapWindowToBuffer(x, y, windowWidth, windowHeight, mWindow->GetWidth(), mWindow->GetHeight(),
                      mX, mY);
}

// Stamps the stored position, so mouse handlers must call MapMouse before this.
void CSdlInput::Push(SInputEvent::EKind kind, int code) {
    mQueue.push_back({kind, code, mX, mY});
}

void CSdlInput::OnSdlEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            MapMouse(event.motion.x, event.motion.y);
            Push(SInputEvent::MouseMove, 0);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int button = -1;
            if (event.button.button == SDL_BUTTON_LEFT) {
                button = 0;
            } else if (event.button.button == SDL_BUTTON_RIGHT) {
                button = 1;
            } else if (event.button.button == SDL_BUTTON_MIDDLE) {
                button = 2;
            }
            // Buttons other than these three are dropped before the stored position is touched.
            if (button < 0) {
                break;
            }
            // The press happens where the button was, even without a motion before it.
            MapMouse(event.button.x, event.button.y);
            // The move is queued ahead of the button event, so a reader taking events in order has
            // the pointer in place before the press or release.
            Push(SInputEvent::MouseMove, 0);
            Push(
                event.type == SDL_MOUSEBUTTONDOWN ? SInputEvent::ButtonDown : SInputEvent::ButtonUp,
                button);
            break;
        }
        case SDL_MOUSEWHEEL: {
            // One notch is 120, as Windows counts it.
            int notches = event.wheel.y;
            // A flipped direction means SDL's sign is reversed, so it is turned back: y of 1
            // becomes -1 and is queued as -120.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                notches = -notches;
            }
            // A purely horizontal scroll has a y of 0 and queues nothing.
            if (notches != 0) {
                Push(SInputEvent::Wheel, notches * 120);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped, so holding a key gives one KeyDown; repeated characters can
            // still arrive as text input.
            if (event.key.repeat) {
                break;
            }
            const int key = VirtualKeyOf(event.key.keysym.scancode);
            if (key != 0) {
                Push(event.type == SDL_KEYDOWN ? SInputEvent::KeyDown : SInputEvent::KeyUp, key);
            }
            break;
        }
        case SDL_TEXTINPUT:
            // One SDL text event can hold several characters as UTF-8, and each decoded wchar_t
            // becomes its own Char event.
            for (wchar_t c : qmxcore::FromUtf8(event.text.text)) {
                Push(SInputEvent::Char, static_cast<int>(c));
            }
            break;
        default:
            break;
    }
}

}  // namespace qmxsdl
