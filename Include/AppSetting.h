#pragma once
// The display and settings globals shared by game.ini and the display-mode code, and the
// two functions that move the [Video] section of game.ini in and out of RenderParams.
#include "qmxcore/DevInitParams.h"

// The 2D design space.
constexpr float BaseWidth = 1280.0f;
constexpr float BaseHeight = 960.0f;

// The device in use; a change waiting for the main loop; the device before the last change.
extern qmxcore::SDevInitParams RenderParams;
extern qmxcore::SDevInitParams NewRenderParams;
extern qmxcore::SDevInitParams OldRenderParams;

extern int DesktopWidth;
extern int DesktopHeight;
// The current 2D interface space handed to the render system.
extern float Width2D;
extern float Height2D;

// Zeroes RenderParams and reads [Video] into it (full screen and the desktop size when
// absent).
void GetConfig();
// Writes Antialising, FullScreen, Width, Height, RefreshRate and Wide of RenderParams.
void SetConfig();
