#pragma once
// A click mesh: the triangles of a model, picked from above (along Y). Where two click
// meshes overlap the scene keeps the hit with the greater height.
#include <vector>

#include "qmxgame/StaticObject3D.h"
#include "qmxmath/Vec3.h"

namespace qmxgame {

class CTriangleObject3D : public CStaticObject3D {
public:
    explicit CTriangleObject3D(CGameCore* gameCore, CBaseGeometryObject* parent = nullptr);

    // True when the point, seen along Y, lies on a triangle (edges included); the height
    // is the greatest Y of the mesh there.
    bool PickOrthoPointY(const qmxmath::Vec3& point, float& height) const;
    bool PickOrthoPointY(const qmxmath::Vec3& point) const;

    // The triangles in scene space, three points each (a spawn region for particles).
    const std::vector<qmxmath::Vec3>& GetWorldTriangles() const;
    // Area of the triangles seen from above.
    float GetAreaXZ() const;

    void UpdateTempMatrix() override;

private:
    void Rebuild() const;

    mutable std::vector<qmxmath::Vec3> mTriangles;
    mutable bool mDirty = true;
};

}  // namespace qmxgame
