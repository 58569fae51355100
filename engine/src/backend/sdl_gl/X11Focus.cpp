/*
 * Finds which window has the X keyboard focus and sorts it relative to SDL's window. The focus
 * comes from XGetInputFocus, or from the pointer's position when the server names the root or
 * PointerRoot. IsWithin then climbs the window tree from one window towards the root, looking for
 * the other.
 */
#include "X11Focus.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace qmxsdl {

namespace {

// Whether `window` is `ours` or lies inside it.
bool IsWithin(Display* display, Window window, Window ours) {
    // A window tree is shallow; the bound only guards against a server gone wrong.
    for (int depth = 0; depth < 64 && window != 0; ++depth) {
        if (window == ours) {
            return true;
        }
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) {
            return false;
        }
        // XQueryTree allocates the child list even though only the parent is wanted, so it is
        // freed on each step.
        if (children) {
            XFree(children);
        }
        if (parent == root) {
            return false;
        }
        window = parent;
    }
    return false;
}

}  // namespace

EX11Focus QueryX11Focus(SDL_Window* window) {
    if (!window) {
        return EX11Focus::Unknown;
    }
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo fails unless the caller has filled in the version first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return EX11Focus::Unknown;
    }
    Display* display = info.info.x11.display;
    const Window ours = info.info.x11.window;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    if (focus == None) {
        return EX11Focus::Nobody;
    }
    if (focus == PointerRoot || focus == DefaultRootWindow(display)) {
        // The keys go to the window under the pointer.
        Window root = 0;
        Window child = 0;
        int rootX = 0, rootY = 0, x = 0, y = 0;
        unsigned mask = 0;
        if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x,
                           &y, &mask)) {
            return EX11Focus::Unknown;
        }
        if (child == 0) {
            return EX11Focus::Nobody;
        }
        focus = child;
    }
    // Tested both ways: the focus may sit on a child of our window, or on a window manager's frame
    // around it, which is also what XQueryPointer reports as the root's child.
    return IsWithin(display, focus, ours) || IsWithin(display, ours, focus) ? EX11Focus::Ours
                                                                            : EX11Focus::Other;
}

}  // namespace qmxsdl
