#pragma once
// The size the X server gives a window. SDL keeps the size it asked for: without a window
// manager to grant it (a bare X server), a full-screen request leaves the window as it was
// while SDL reports the desktop's size.
#include <SDL.h>

namespace qmxsdl {

// False (sizes untouched) when the window is not an X11 one or the server does not answer.
bool QueryX11WindowSize(SDL_Window* window, int& width, int& height);

}  // namespace qmxsdl
