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

}  // namespace desktoptest
