/*
 * Reads a window's size from the X server and writes it out only after every check has passed, so
 * the caller can put fallback values in both arguments beforehand.
 */
#include "X11WindowSize.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace qmxsdl {

bool QueryX11WindowSize(SDL_Window* window, int& width, int& height) {
    if (!window) {
        return false;
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    XWindowAttributes attributes;
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0 ||
        attributes.width <= 0 || attributes.height <= 0) {
        return false;
    }
    width = attributes.width;
    height = attributes.height;
    return true;
}

}  // namespace qmxsdl
