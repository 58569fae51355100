#pragma once
// A picture as the device samples it for a drawn pixel: the pixel centre's place in the
// picture (u, v from its top left), filtered between the four texels round it. A seam one
// texel thin reads back on the texel the pixel's centre falls on, not on the one at the
// pixel's top left.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "qmxcore/Texture.h"

namespace desktoptest {

inline uint32_t SampleAsDevice(const qmxcore::CTexture& picture, float u, float v) {
    const int w = picture.GetWidth();
    const int h = picture.GetHeight();
    const float x = u * float(w) - 0.5f;
    const float y = v * float(h) - 0.5f;
    const int x0 = int(std::floor(x));
    const int y0 = int(std::floor(y));
    const float fx = x - float(x0);
    const float fy = y - float(y0);
    auto texel = [&](int tx, int ty) {
        return picture.GetPixels()[size_t(std::clamp(ty, 0, h - 1) * w + std::clamp(tx, 0, w - 1))];
    };
    uint32_t out = 0xFF000000u;
    for (const int shift : {0, 8, 16}) {
        auto c = [&](int tx, int ty) { return float((texel(tx, ty) >> shift) & 0xFF); };
        const float top = c(x0, y0) * (1.0f - fx) + c(x0 + 1, y0) * fx;
        const float bottom = c(x0, y0 + 1) * (1.0f - fx) + c(x0 + 1, y0 + 1) * fx;
        out |= uint32_t(std::lround(top * (1.0f - fy) + bottom * fy)) << shift;
    }
    return out;
}

}  // namespace desktoptest
