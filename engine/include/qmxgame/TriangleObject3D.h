#pragma once
// A click mesh: the triangles of a model, picked from above (along Y). Where two click
// meshes overlap the scene keeps the hit with the greater height.
#include <vector>

#include "qmxgame/StaticObject3D.h"
#include "qmxmath/AABBox3.h"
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

    // The geometry region: the box around the triangles where they lie in the scene, made
    // once by CreateRegion and kept for the particles spawned over the mesh. NeedsRegion is
    // true while there is none, and again once the mesh has moved since it was made.
    bool NeedsRegion() const { return mRegionStale; }
    void CreateRegion();
    const qmxmath::AABBox3& GetRegion() const { return mRegion; }

    void UpdateTempMatrix() override;

private:
    void Rebuild() const;

    mutable std::vector<qmxmath::Vec3> mTriangles;
    mutable bool mDirty = true;
    qmxmath::AABBox3 mRegion;
    bool mRegionStale = true;
};

}  // namespace qmxgame
