#pragma once
// The headless window: no window on any screen, no events of its own. It does not open,
// resize or show anything; tests post the messages a platform would send, and the desktop
// size is whatever the test sets.
#include "qmxcore/WindowSystem.h"

namespace qmxnull {

class CNullWindowSystem : public qmxcore::CWindowSystem {
public:
    void SetDesktopSize(int width, int height) {
        mDesktopWidth = width;
        mDesktopHeight = height;
    }
};

}  // namespace qmxnull
