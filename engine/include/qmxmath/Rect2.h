#pragma once
// A 2D rectangle by two corners. Screen rectangles have y growing downwards, scene
// rectangles on the XZ plane have the top at the larger Z, so width and height are
// absolute and Contains does not care which corner is which.
#include <algorithm>
#include <cmath>

#include "qmxmath/Vec2.h"

namespace qmxmath {

struct Rect2 {
    float x0 = 0.0f;  // left
    float y0 = 0.0f;  // top
    float x1 = 0.0f;  // right
    float y1 = 0.0f;  // bottom

    constexpr Rect2() = default;
    constexpr Rect2(float left, float top, float right, float bottom)
        : x0(left), y0(top), x1(right), y1(bottom) {}

    constexpr float Left() const { return x0; }
    constexpr float Top() const { return y0; }
    constexpr float Right() const { return x1; }
    constexpr float Bottom() const { return y1; }
    float Width() const { return std::fabs(x1 - x0); }
    float Height() const { return std::fabs(y1 - y0); }
    constexpr Vec2 Center() const { return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}; }

    // Edges included.
    constexpr bool Contains(float x, float y) const {
        return x >= std::min(x0, x1) && x <= std::max(x0, x1) && y >= std::min(y0, y1) &&
               y <= std::max(y0, y1);
    }
    constexpr bool Contains(const Vec2& p) const { return Contains(p.x, p.y); }

    constexpr bool operator==(const Rect2&) const = default;
};

}  // namespace qmxmath
