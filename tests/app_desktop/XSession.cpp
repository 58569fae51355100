/*
 * Talks to the X server over one connection opened in the constructor and shared by the methods,
 * which pass it to Xlib without checking it, so IsOpen must be true before they are used. Queries
 * ask the server afresh at each call and keep no window state; FindWindow and IsAbove both build
 * on Stacking. Actions end in XSync, so the server has handled the request before the next query
 * runs, though the game may still be reacting to its events.
 */
#include "XSession.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>

namespace appdesktop {

namespace {

// One colour channel of a pixel format, widened to 8 bits. The shift is found once per
// picture: a full window is over a million pixels.
class CChannel {
public:
    // Splits a mask into a shift and a largest value: 0xF800 gives shift 11 and 31.
    explicit CChannel(unsigned long mask) : mMask(mask) {
        // A zero mask has no set bit, so the loop below would never find one; the channel then
        // reads as 0.
        if (mask == 0) {
            return;
        }
        while (((mask >> mShift) & 1u) == 0) {
            ++mShift;
        }
        mBits = mask >> mShift;
    }
    int operator()(unsigned long pixel) const {
        // Multiplies before dividing to keep precision: 16 in a 5-bit channel becomes 16 * 255 /
        // 31 = 131, and the full 31 becomes 255.
        return mMask == 0 ? 0 : static_cast<int>(((pixel & mMask) >> mShift) * 255u / mBits);
    }

private:
    unsigned long mMask;
    int mShift = 0;
    unsigned long mBits = 1;
};

// Xlib reports protocol errors through a handler that exits by default; a window that
// vanished between two requests (the game quitting) is not the test's failure.
int IgnoreErrors(Display*, XErrorEvent*) {
    // Xlib ignores this value; a failed request still shows in the result of the call that made
    // it.
    return 0;
}

}  // namespace

CXSession::CXSession() {
    mDisplay = XOpenDisplay(nullptr);
    if (mDisplay) {
        // The handler belongs to the whole process, not to this connection, and stays set after
        // the session is closed.
        XSetErrorHandler(IgnoreErrors);
    }
}

CXSession::~CXSession() {
    if (mDisplay) {
        XCloseDisplay(mDisplay);
    }
}

std::string CXSession::Title(Window window) {
    std::string title;
    const Atom name = XInternAtom(mDisplay, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(mDisplay, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The length counts 32-bit units, so up to 4096 bytes of title are read. A window without this
    // property gives an empty title.
    if (XGetWindowProperty(mDisplay, window, name, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        title.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
    }
    return title;
}

Window CXSession::FindWindow(pid_t pid, const std::string& title) {
    const Atom pidAtom = XInternAtom(mDisplay, "_NET_WM_PID", False);
    Window found = 0;
    // No early exit: the list runs from bottom to top, so the topmost of several matches wins.
    for (Window window : Stacking()) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(mDisplay, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                               &count, &after, &data) != Success ||
            !data) {
            continue;
        }
        // Xlib hands out format 32 items as longs, even where a long has 64 bits, hence the
        // unsigned long read.
        const bool own =
            count == 1 && format == 32 &&
            *reinterpret_cast<const unsigned long*>(data) == static_cast<unsigned long>(pid);
        XFree(data);
        if (own && Title(window) == title) {
            found = window;
        }
    }
    return found;
}

bool CXSession::IsShown(Window window) {
    XWindowAttributes attributes;
    // Viewable means mapped along with its ancestors; a window fully hidden under another still
    // counts. A window that is gone gives false.
    return XGetWindowAttributes(mDisplay, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

std::vector<Window> CXSession::Stacking() {
    std::vector<Window> windows;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(mDisplay, DefaultRootWindow(mDisplay), &root, &parent, &children, &count) &&
        children) {
        windows.assign(children, children + count);
        XFree(children);
    }
    return windows;
}

bool CXSession::IsAbove(Window upper, Window lower) {
    const std::vector<Window> windows = Stacking();
    const auto up = std::find(windows.begin(), windows.end(), upper);
    const auto low = std::find(windows.begin(), windows.end(), lower);
    // Comparing positions works because both iterators point into the same list; a window missing
    // from it makes the answer false.
    return up != windows.end() && low != windows.end() && up > low;
}

bool CXSession::Capture(Window window, SScreenImage& image) {
    XWindowAttributes attributes;
    // XGetImage fails on a window that is not viewable, so that is ruled out first.
    if (!XGetWindowAttributes(mDisplay, window, &attributes) ||
        attributes.map_state != IsViewable || attributes.width <= 0 || attributes.height <= 0) {
        return false;
    }
    XImage* shot = XGetImage(mDisplay, window, 0, 0, static_cast<unsigned>(attributes.width),
                             static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!shot) {
        return false;
    }
    // The image is touched only once the read has succeeded, so after a failure the caller still
    // holds its previous picture.
    image.width = attributes.width;
    image.height = attributes.height;
    image.pixels.resize(static_cast<size_t>(image.width * image.height));
    const CChannel red(shot->red_mask), green(shot->green_mask), blue(shot->blue_mask);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const unsigned long pixel = XGetPixel(shot, x, y);
            image.pixels[static_cast<size_t>(y * image.width + x)] = {red(pixel), green(pixel),
                                                                      blue(pixel)};
        }
    }
    // Frees the pixel data together with the XImage.
    XDestroyImage(shot);
    return true;
}

Window CXSession::CreateCover() {
    const int screen = DefaultScreen(mDisplay);
    const Window cover =
        XCreateSimpleWindow(mDisplay, DefaultRootWindow(mDisplay), 0, 0,
                            static_cast<unsigned>(DisplayWidth(mDisplay, screen)),
                            static_cast<unsigned>(DisplayHeight(mDisplay, screen)), 0,
                            BlackPixel(mDisplay, screen), WhitePixel(mDisplay, screen));
    XMapRaised(mDisplay, cover);
    XSync(mDisplay, False);
    return cover;
}

void CXSession::Raise(Window window) {
    XRaiseWindow(mDisplay, window);
    XSync(mDisplay, False);
}

void CXSession::Focus(Window window) {
    // The server refuses focus to a window that is not viewable, and IgnoreErrors hides that, so
    // an iconified window must be mapped again first.
    XSetInputFocus(mDisplay, window, RevertToPointerRoot, CurrentTime);
    XSync(mDisplay, False);
}

void CXSession::Iconify(Window window) {
    // The window only leaves the screen; it still exists and keeps its id, so it can be mapped
    // again.
    XUnmapWindow(mDisplay, window);
    XSync(mDisplay, False);
}

void CXSession::SendDeleteWindow(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(mDisplay, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(mDisplay, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window. It is only a request: closing is up to the game.
    XSendEvent(mDisplay, window, False, NoEventMask, &event);
    XSync(mDisplay, False);
}

void CXSession::Destroy(Window window) {
    XDestroyWindow(mDisplay, window);
    XSync(mDisplay, False);
}

// Ask this before using the pointer methods below, which rely on the same extension.
bool CXSession::CanFakeInput() {
    int event = 0, error = 0, major = 0, minor = 0;
    return XTestQueryExtension(mDisplay, &event, &error, &major, &minor) != 0;
}

void CXSession::MovePointer(Window window, int x, int y) {
    int rootX = 0, rootY = 0;
    Window child = 0;
    // Fake motion takes screen coordinates: with the window at (100, 50), its pixel (10, 20)
    // becomes (110, 70).
    XTranslateCoordinates(mDisplay, window, DefaultRootWindow(mDisplay), x, y, &rootX, &rootY,
                          &child);
    // The last argument is a delay in milliseconds; CurrentTime is 0, so the event is sent at
    // once.
    XTestFakeMotionEvent(mDisplay, DefaultScreen(mDisplay), rootX, rootY, CurrentTime);
    XSync(mDisplay, False);
}

// Acts wherever the pointer stands, so MovePointer comes first; the button stays down until
// ReleaseLeft.
void CXSession::PressLeft() {
    XTestFakeButtonEvent(mDisplay, 1, True, CurrentTime);
    XSync(mDisplay, False);
}

void CXSession::ReleaseLeft() {
    XTestFakeButtonEvent(mDisplay, 1, False, CurrentTime);
    XSync(mDisplay, False);
}

}  // namespace appdesktop
