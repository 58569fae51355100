// Scripted input: no device is read; tests queue the events the next Update hands over.
#include "ScriptedInput.h"

namespace qmxnull {

using qmxcore::SInputEvent;

// Events are appended behind whatever the caller's deque already holds, in the order they were
// queued. The queue ends up empty, so no event is handed over twice.
void CScriptedInput::Collect(std::deque<SInputEvent>& events) {
    while (!mQueue.empty()) {
        events.push_back(mQueue.front());
        mQueue.pop_front();
    }
}

// Changes the stored position without queuing a MouseMove, unlike MoveMouse. Later button, key,
// text and wheel events carry the new position.
void CScriptedInput::WarpMouse(int x, int y) {
    mX = x;
    mY = y;
}

void CScriptedInput::MoveMouse(int x, int y) {
    mX = x;
    mY = y;
    mQueue.push_back({SInputEvent::MouseMove, 0, x, y});
}

// The event takes the position held now: for a press at 5, 7, call MoveMouse(5, 7) first.
void CScriptedInput::PressButton(int button) {
    mQueue.push_back({SInputEvent::ButtonDown, button, mX, mY});
}

void CScriptedInput::ReleaseButton(int button) {
    mQueue.push_back({SInputEvent::ButtonUp, button, mX, mY});
}

void CScriptedInput::PressKey(int key) {
    mQueue.push_back({SInputEvent::KeyDown, key, mX, mY});
}

void CScriptedInput::ReleaseKey(int key) {
    mQueue.push_back({SInputEvent::KeyUp, key, mX, mY});
}

void CScriptedInput::TypeText(const std::wstring& text) {
    for (wchar_t c : text) {
        mQueue.push_back({SInputEvent::Char, static_cast<int>(c), mX, mY});
    }
}

void CScriptedInput::Wheel(int delta) {
    mQueue.push_back({SInputEvent::Wheel, delta, mX, mY});
}

// Null input and a backend of another type both give null.
CScriptedInput* GetScriptedInput(qmxcore::CInputSystem* input) {
    return input ? dynamic_cast<CScriptedInput*>(input->GetBackend()) : nullptr;
}

}  // namespace qmxnull
