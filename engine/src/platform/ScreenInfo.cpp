/*
 * Forwards screen measuring and display mode calls to one process-wide set of callbacks, which
 * SetScreenSource replaces as a whole. Without a matching callback, measuring returns a default
 * SScreenInfo and the mode calls return false.
 */
#include "platform/ScreenInfo.h"

namespace platform {

namespace {

SScreenSource& Source() {
    static SScreenSource source;
    return source;
}

}  // namespace

void SetScreenSource(SScreenSource source) {
    Source() = std::move(source);
}

SScreenInfo MeasureScreen() {
    SScreenInfo info;
    if (Source().measure) {
        Source().measure(info);
    }
    return info;
}

bool GetDisplayMode(int& width, int& height) {
    return Source().getDisplayMode && Source().getDisplayMode(width, height);
}

bool SetDisplayMode(int width, int height) {
    return Source().setDisplayMode && Source().setDisplayMode(width, height);
}

}  // namespace platform
