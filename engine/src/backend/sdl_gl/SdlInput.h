#pragma once
// Mouse and keyboard from SDL2 events. The window's pump hands each input event here; the
// mouse is mapped linearly from the whole window onto the game's back-buffer size (so the
// cursor then maps onto the 2D space with no bars), keys become Windows virtual keys, text
// comes from SDL's text input.
// LIMITATIONS: keys are read by their position on a US keyboard; no joystick or touch.
#include <SDL.h>

#include <deque>

#include "qmxcore/InputSystem.h"

namespace qmxsdl {

class CSdlWindowSystem;

// A point of a window `windowWidth` x `windowHeight` (SDL window units) as a pixel of the
// game's back buffer `bufferWidth` x `bufferHeight`.
void MapWindowToBuffer(int x, int y, int windowWidth, int windowHeight, int bufferWidth,
                       int bufferHeight, int& outX, int& outY);

// The Windows virtual key of an SDL scancode; 0 for keys the game has no number for.
int VirtualKeyOf(SDL_Scancode scancode);

class CSdlInput : public qmxcore::CInputBackend {
public:
    ~CSdlInput() override;

    int Init(qmxcore::CWindowSystem* window) override;
    void Collect(std::deque<qmxcore::SInputEvent>& events) override;
    void ShowSystemCursor(bool visible) override;
    void WarpMouse(int x, int y) override;
    void Release() override;

    // One SDL input event (from the window's pump).
    void OnSdlEvent(const SDL_Event& event);

private:
    void Push(qmxcore::SInputEvent::EKind kind, int code);
    void MapMouse(int x, int y);

    CSdlWindowSystem* mWindow = nullptr;
    std::deque<qmxcore::SInputEvent> mQueue;
    int mX = 0;  // last mouse position in back-buffer pixels
    int mY = 0;
};

}  // namespace qmxsdl
