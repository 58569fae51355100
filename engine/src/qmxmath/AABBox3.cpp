/*
 * Grows an axis-aligned box around points and other boxes, and re-encloses all eight corners after
 * a transform.
 */
#include "qmxmath/AABBox3.h"

#include <algorithm>

namespace qmxmath {

void AABBox3::Extend(const Vec3& p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

void AABBox3::Extend(const AABBox3& box) {
    if (box.IsEmpty())
        return;
    Extend(box.min);
    Extend(box.max);
}

AABBox3 AABBox3::Transformed(const Mat4& m) const {
    if (IsEmpty())
        return *this;
    AABBox3 out;
    // Bits 0, 1 and 2 choose max over min for x, y and z: corner 5 is (max.x, min.y, max.z).
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 p{corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y,
                     corner & 4 ? max.z : min.z};
        out.Extend(TransformCoord(p, m));
    }
    return out;
}

}  // namespace qmxmath
