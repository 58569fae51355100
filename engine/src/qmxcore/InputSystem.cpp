#include "qmxcore/InputSystem.h"

#include "qmxcore/WindowSystem.h"

namespace qmxcore {

namespace {

// Keys that type text (and Shift and Caps Lock between them): the game reads none of them
// as a key, so typing faster than the frames come, or pasting, need not wait a frame for
// each repeated letter.
bool IsTypingKey(int key) {
    return key == kVkShift || key == 0x14 || key == kVkSpace || (key >= '0' && key <= '9') ||
           (key >= 'A' && key <= 'Z') || (key >= 0x60 && key <= 0x6F) ||
           (key >= 0xBA && key <= 0xC0) || (key >= 0xDB && key <= 0xDF) || key == 0xE2;
}

}  // namespace

CInputSystem::CInputSystem(std::unique_ptr<CInputBackend> backend) : mBackend(std::move(backend)) {}

CInputSystem::~CInputSystem() {
    Release();
}

int CInputSystem::Init(CWindowSystem* window) {
    if (!mBackend) {
        return -1;
    }
    const int result = mBackend->Init(window);
    if (result < 0) {
        return result;
    }
    mInitialized = true;
    ClearAllState();
    return 1;
}

int CInputSystem::StateOf(bool now, bool before) {
    if (now) {
        return before ? kInputHeld : kInputDown;
    }
    return before ? kInputReleased : kInputUp;
}

void CInputSystem::Update() {
    mButtonsBefore = mButtons;
    mKeysBefore = mKeys;
    mWheel = 0;
    mTyped.clear();
    if (mBackend) {
        mBackend->Collect(mEvents);
    }
    // A button or key changes at most once per frame; the event that would change it a
    // second time waits for the next frame, together with everything after it. So does a
    // motion after a button changed: the frame sees the press or release where it happened,
    // not where the mouse went on to in a slow frame.
    std::array<bool, kMouseButtonCount> buttonChanged{};
    bool anyButtonChanged = false;
    std::array<bool, kVirtualKeyCount> keyChanged{};
    while (!mEvents.empty()) {
        const SInputEvent& event = mEvents.front();
        const bool isButton =
            event.kind == SInputEvent::ButtonDown || event.kind == SInputEvent::ButtonUp;
        const bool isKey = event.kind == SInputEvent::KeyDown || event.kind == SInputEvent::KeyUp;
        if (isButton && (event.code < 0 || event.code >= kMouseButtonCount)) {
            mEvents.pop_front();
            continue;
        }
        if (isKey && (event.code < 0 || event.code >= kVirtualKeyCount)) {
            mEvents.pop_front();
            continue;
        }
        if (isButton) {
            const bool down = event.kind == SInputEvent::ButtonDown;
            if (mButtons[event.code] != down) {
                if (buttonChanged[event.code]) {
                    break;
                }
                buttonChanged[event.code] = true;
                anyButtonChanged = true;
                mButtons[event.code] = down;
            }
        } else if (isKey) {
            const bool down = event.kind == SInputEvent::KeyDown;
            if (mKeys[event.code] != down) {
                // Backspace acts before this frame's text in an edit box: text typed before
                // it waits for the next frame.
                const bool afterText = event.code == kVkBack && !mTyped.empty();
                if ((keyChanged[event.code] && !IsTypingKey(event.code)) || afterText) {
                    break;
                }
                keyChanged[event.code] = true;
                mKeys[event.code] = down;
            }
        } else if (event.kind == SInputEvent::MouseMove) {
            if (anyButtonChanged) {
                break;
            }
            mMouseX = event.x;
            mMouseY = event.y;
        } else if (event.kind == SInputEvent::Wheel) {
            mWheel += event.code;
        } else if (event.kind == SInputEvent::Char) {
            // Text typed after a Backspace of this frame waits for the next one.
            if (keyChanged[kVkBack] && mKeys[kVkBack]) {
                break;
            }
            if (event.code > 0) {
                mTyped.push_back(static_cast<wchar_t>(event.code));
            }
        }
        mEvents.pop_front();
    }
}

bool CInputSystem::InputWindowProc(CWindowSystem* /*window*/, unsigned message, uintptr_t wParam,
                                   intptr_t lParam) {
    return mBackend && mBackend->OnWindowMessage(message, wParam, lParam);
}

bool CInputSystem::IsButton(int button, int state) const {
    if (button < 0 || button >= kMouseButtonCount) {
        return false;
    }
    const int now = StateOf(mButtons[button], mButtonsBefore[button]);
    return state == kInputUp ? now == kInputUp : (now & state) != 0;
}

bool CInputSystem::IsVKey(int key, int state) const {
    if (key < 0 || key >= kVirtualKeyCount) {
        return false;
    }
    const int now = StateOf(mKeys[key], mKeysBefore[key]);
    return state == kInputUp ? now == kInputUp : (now & state) != 0;
}

void CInputSystem::ClearButtonState(int button, int state) {
    if (button >= 0 && button < kMouseButtonCount && IsButton(button, state) && state != kInputUp) {
        mButtonsBefore[button] = mButtons[button];
    }
}

void CInputSystem::ClearVKeyState(int key, int state) {
    if (key >= 0 && key < kVirtualKeyCount && IsVKey(key, state) && state != kInputUp) {
        mKeysBefore[key] = mKeys[key];
    }
}

void CInputSystem::ClearAllState() {
    mButtons = {};
    mButtonsBefore = {};
    mKeys = {};
    mKeysBefore = {};
    mWheel = 0;
    mTyped.clear();
    // Keep where the mouse is; drop presses and keys that have not been seen yet.
    if (mBackend) {
        mBackend->Collect(mEvents);
    }
    for (const SInputEvent& event : mEvents) {
        if (event.kind == SInputEvent::MouseMove) {
            mMouseX = event.x;
            mMouseY = event.y;
        }
    }
    mEvents.clear();
}

void CInputSystem::SetMousePosition(int x, int y) {
    mMouseX = x;
    mMouseY = y;
    if (mBackend) {
        mBackend->WarpMouse(x, y);
    }
}

void CInputSystem::SetVisibleSystemCursor(bool visible) {
    mSystemCursorWanted = visible;
}

void CInputSystem::UpdateVisibleSysCursor(int /*flag*/) {
    if (mSystemCursorShown != mSystemCursorWanted) {
        mSystemCursorShown = mSystemCursorWanted;
        if (mBackend) {
            mBackend->ShowSystemCursor(mSystemCursorShown);
        }
    }
}

void CInputSystem::Release() {
    if (mBackend && mInitialized) {
        mBackend->Release();
    }
    mInitialized = false;
}

}  // namespace qmxcore
