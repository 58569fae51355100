#include "SdlScreenSource.h"

#include <SDL.h>

#include "SdlWindowSystem.h"
#include "platform/ScreenInfo.h"

namespace qmxsdl {

namespace {

// The usable bounds are the display less the panels; the strip they leave out along one
// edge stands for the taskbar.
void Measure(platform::SScreenInfo& info) {
    SDL_Rect full;
    SDL_Rect usable;
    // The game asks before its window exists; the start it makes is the window's.
    if (!HoldSdlVideo() || SDL_GetDisplayBounds(0, &full) != 0 ||
        SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        return;
    }
    const int left = usable.x - full.x;
    const int top = usable.y - full.y;
    const int right = (full.x + full.w) - (usable.x + usable.w);
    const int bottom = (full.y + full.h) - (usable.y + usable.h);
    platform::SScreenRect bar{0, 0, full.w, full.h};
    if (bottom > 0) {
        bar.top = full.h - bottom;
    } else if (top > 0) {
        bar.bottom = top;
    } else if (left > 0) {
        bar.right = left;
    } else if (right > 0) {
        bar.left = full.w - right;
    } else {
        return;
    }
    info.hasTaskbar = true;
    info.taskbar = bar;
}

bool GetMode(int& width, int& height) {
    SDL_DisplayMode mode;
    if (!HoldSdlVideo() || SDL_GetCurrentDisplayMode(0, &mode) != 0 || mode.w <= 0 || mode.h <= 0) {
        return false;
    }
    width = mode.w;
    height = mode.h;
    return true;
}

}  // namespace

void InstallSdlScreenSource() {
    platform::SScreenSource source;
    source.measure = Measure;
    source.getDisplayMode = GetMode;
    source.setDisplayMode = [](int, int) { return false; };
    platform::SetScreenSource(std::move(source));
}

}  // namespace qmxsdl
