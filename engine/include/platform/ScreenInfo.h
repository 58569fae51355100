#pragma once
// What the game asked Windows about the screen: the taskbar, the DPI scale, the sizes of a
// window frame, and the display mode (read and set). A desktop backend installs a source
// that asks its platform; without one the answers describe a plain screen: no taskbar,
// scale 1, a thin frame, and a display mode that never changes.
#include <functional>

namespace platform {

struct SScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct SScreenInfo {
    bool hasTaskbar = false;
    SScreenRect taskbar;  // in desktop pixels
    float dpiScaleX = 1.0f;
    float dpiScaleY = 1.0f;
    // Window frame metrics in pixels (edge, border, caption), as the system draws them.
    int edgeX = 2;
    int edgeY = 2;
    int borderX = 1;
    int borderY = 1;
    int caption = 23;
};

struct SScreenSource {
    // Fills what it knows; the fields it leaves keep the plain-screen values.
    std::function<void(SScreenInfo&)> measure;
    // The display's current mode; false when unknown.
    std::function<bool(int& width, int& height)> getDisplayMode;
    // Sets the display mode; false when refused.
    std::function<bool(int width, int height)> setDisplayMode;
};

void SetScreenSource(SScreenSource source);
SScreenInfo MeasureScreen();
bool GetDisplayMode(int& width, int& height);
bool SetDisplayMode(int width, int height);

}  // namespace platform
