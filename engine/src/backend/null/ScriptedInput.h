#pragma once
// Input the tests write: mouse moves, button and key presses and releases, typed text,
// queued and handed to the input system at its next Update. It does not read any device
// and shows no cursor; it only remembers whether the system cursor would be shown.
#include <deque>
#include <string>

#include "qmxcore/InputSystem.h"

namespace qmxnull {

class CScriptedInput : public qmxcore::CInputBackend {
public:
    int Init(qmxcore::CWindowSystem* /*window*/) override { return 1; }
    void Collect(std::deque<qmxcore::SInputEvent>& events) override;
    void ShowSystemCursor(bool visible) override { mSystemCursor = visible; }
    void WarpMouse(int x, int y) override;

    void MoveMouse(int x, int y);
    void PressButton(int button);
    void ReleaseButton(int button);
    void PressKey(int key);
    void ReleaseKey(int key);
    void TypeText(const std::wstring& text);
    void Wheel(int delta);

    bool IsSystemCursorShown() const { return mSystemCursor; }
    int GetMouseX() const { return mX; }
    int GetMouseY() const { return mY; }

private:
    std::deque<qmxcore::SInputEvent> mQueue;
    bool mSystemCursor = true;
    int mX = 0;
    int mY = 0;
};

// The scripted backend of a core built with the null backend (null otherwise).
CScriptedInput* GetScriptedInput(qmxcore::CInputSystem* input);

}  // namespace qmxnull
