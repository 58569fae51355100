/*
 * Hands out stored points, singly through mTransform or all together, raw or transformed as the
 * caller asks; an index out of range gives a default Vec3.
 */
#include "qmxcore/MeshPoint.h"

namespace qmxcore {

qmxmath::Vec3 CMeshPoint::GetPoint(int index) const {
    if (index < 0 || index >= GetCountPoint()) {
        return {};
    }
    return qmxmath::TransformCoord(mPoints[index], mTransform);
}

void CMeshPoint::GetListPoint(std::vector<qmxmath::Vec3>& out, int transformed) const {
    out.clear();
    out.reserve(mPoints.size());
    for (const qmxmath::Vec3& p : mPoints) {
        out.push_back(transformed ? qmxmath::TransformCoord(p, mTransform) : p);
    }
}

}  // namespace qmxcore
