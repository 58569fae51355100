#pragma once
// Axis-aligned box. A fresh box is empty (min above max) so the first Extend sets it.
#include <limits>

#include "qmxmath/Mat4.h"
#include "qmxmath/Vec3.h"

namespace qmxmath {

struct AABBox3 {
    Vec3 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
             std::numeric_limits<float>::max()};
    Vec3 max{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
             -std::numeric_limits<float>::max()};

    constexpr AABBox3() = default;
    constexpr AABBox3(const Vec3& lo, const Vec3& hi) : min(lo), max(hi) {}

    constexpr bool IsEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    void Extend(const Vec3& p);
    void Extend(const AABBox3& box);
    constexpr Vec3 Center() const { return (min + max) * 0.5f; }
    constexpr Vec3 Size() const { return max - min; }
    constexpr bool Contains(const Vec3& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z &&
               p.z <= max.z;
    }
    // The box around the eight transformed corners; an empty box stays empty.
    AABBox3 Transformed(const Mat4& m) const;

    constexpr bool operator==(const AABBox3&) const = default;
};

}  // namespace qmxmath
