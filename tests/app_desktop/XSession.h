#pragma once
// The test's own connection to the X server the game draws on: finding the game's window,
// reading its pixels, its map state and its place in the stacking order, and doing what
// a window manager would (iconify, the close button). Under Xvfb there is no window
// manager, so the windows are the root's own children.
#include <X11/Xlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include <sys/types.h>

namespace appdesktop {

struct SRgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

// A window's pixels read back from the server, row by row.
struct SScreenImage {
    int width = 0;
    int height = 0;
    std::vector<SRgb> pixels;

    const SRgb& At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

class CXSession {
public:
    // Opens $DISPLAY; IsOpen is false without one.
    CXSession();
    ~CXSession();
    CXSession(const CXSession&) = delete;
    CXSession& operator=(const CXSession&) = delete;

    bool IsOpen() const { return mDisplay != nullptr; }
    Display* GetDisplay() const { return mDisplay; }

    // The top-level window the process `pid` named `title` (0: none yet).
    Window FindWindow(pid_t pid, const std::string& title);
    bool IsShown(Window window);
    // The root's children from bottom to top.
    std::vector<Window> Stacking();
    // True when `upper` is stacked above `lower`.
    bool IsAbove(Window upper, Window lower);
    bool Capture(Window window, SScreenImage& image);

    // A plain window of our own over the whole screen, stacked on top.
    Window CreateCover();
    void Raise(Window window);
    // What a window manager does to activate a window: it gives it the focus.
    void Focus(Window window);
    // What a window manager does to iconify a window: it takes it off the screen.
    void Iconify(Window window);
    // What a window manager sends when the close button is pressed.
    void SendDeleteWindow(Window window);
    void Destroy(Window window);

    // The server's test extension: the pointer moved and the left button pressed as a
    // person's mouse would, so the events reach the game as real input.
    bool CanFakeInput();
    // Moves the pointer to (x, y) of the window's own pixels.
    void MovePointer(Window window, int x, int y);
    void PressLeft();
    void ReleaseLeft();

private:
    std::string Title(Window window);
    Display* mDisplay = nullptr;
};

}  // namespace appdesktop
