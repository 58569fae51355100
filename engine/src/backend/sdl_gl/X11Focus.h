#pragma once
// Who holds the keyboard focus on the X server. Without a window manager SDL hands its
// window the focus itself, and a focus-out that no other window took (the focus reverting
// to none or to the pointer's window) still reaches the game as a lost focus.
#include <SDL.h>

namespace qmxsdl {

enum class EX11Focus {
    Unknown,  // not an X11 window, or the server did not answer
    Ours,     // the window or one of its children
    Nobody,   // no window: none, or the root (or the pointer's root) with none under the pointer
    Other,    // another window has it
};

EX11Focus QueryX11Focus(SDL_Window* window);

}  // namespace qmxsdl
