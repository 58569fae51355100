#pragma once
// What every desktop test needs: a display (Xvfb in CI) or a clean skip without one.
#include <gtest/gtest.h>

#include <SDL.h>

#include "backend/sdl_gl/SdlWindowSystem.h"
#include "qmxgame/GameCore.h"

namespace desktoptest {

// True when SDL opened the display with a driver that has OpenGL windows. The test
// program keeps SDL's video up from start to end (DesktopEnvironment.cpp), so windows
// open quickly and the pointer stays out of their way.
bool HasDisplay();

#define LW_REQUIRE_DISPLAY()                                          \
    do {                                                              \
        if (!desktoptest::HasDisplay()) {                             \
            GTEST_SKIP() << "no display with OpenGL windows to open"; \
        }                                                             \
    } while (0)

// Opens a plain window of the core at width x height and its render system on it; false when
// either fails.
bool OpenWindowAndRenderer(qmxgame::CGameCore& core, const wchar_t* title, int width, int height);

// Delivers everything SDL has queued (pushed events included) through the window; what
// PeekMessageWindow answers.
inline int Pump(qmxcore::CWindowSystem& window) {
    SDL_PumpEvents();
    return window.PeekMessageWindow();
}

// Pushes SDL's own events for the pointer moved to a window pixel and, with 'd' or 'u', the left
// button pressed or released there; Pump then delivers them.
inline void PushPointer(qmxsdl::CSdlWindowSystem& window, int x, int y, char mouse) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = window.GetWindowId();
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
    if (mouse == '-')
        return;
    SDL_Event press{};
    press.type = mouse == 'd' ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    press.button.windowID = window.GetWindowId();
    press.button.button = SDL_BUTTON_LEFT;
    press.button.state = mouse == 'd' ? SDL_PRESSED : SDL_RELEASED;
    press.button.x = x;
    press.button.y = y;
    SDL_PushEvent(&press);
}

}  // namespace desktoptest
