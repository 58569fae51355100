#pragma once
// The points of a point model, in the order the file stores them (paths, spawn places).
#include <string>
#include <vector>

#include "qmxmath/Mat4.h"
#include "qmxmath/Vec3.h"

namespace qmxcore {

class CMeshPoint {
public:
    CMeshPoint() = default;

    const std::wstring& GetName() const { return mName; }
    int GetCountPoint() const { return static_cast<int>(mPoints.size()); }
    // The point in scene space (the model's stored transform applied); the origin when the
    // index is out of range.
    qmxmath::Vec3 GetPoint(int index) const;
    // All points; with transformed 0 in the model's own space.
    void GetListPoint(std::vector<qmxmath::Vec3>& out, int transformed) const;
    const qmxmath::Mat4& GetTransform() const { return mTransform; }

    void Set(const std::wstring& name, std::vector<qmxmath::Vec3> points,
             const qmxmath::Mat4& transform) {
        mName = name;
        mPoints = std::move(points);
        mTransform = transform;
    }

private:
    std::wstring mName;
    std::vector<qmxmath::Vec3> mPoints;  // model space
    qmxmath::Mat4 mTransform;
};

}  // namespace qmxcore
