#pragma once
// The box round the pixels in which two frames of one screen differ: where a picture shown in
// one of them and hidden in the other is drawn.
#include <algorithm>

#include "backend/sdl_gl/FrameImage.h"

namespace desktoptest {

struct SChangedBox {
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; right < left when none
    int count = 0;                                   // pixels that differ
};

inline SChangedBox ChangedBox(const qmxsdl::SFrameImage& with, const qmxsdl::SFrameImage& without) {
    SChangedBox box{with.width, with.height, -1, -1, 0};
    for (int y = 0; y < with.height; ++y)
        for (int x = 0; x < with.width; ++x)
            if (with.At(x, y) != without.At(x, y)) {
                ++box.count;
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

}  // namespace desktoptest
