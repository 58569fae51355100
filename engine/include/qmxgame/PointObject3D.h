#pragma once
// A point model: an ordered list of points (paths, places) from a point file.
#include <string>

#include "qmxgame/BaseGeometryObject.h"
#include "qmxmath/Vec3.h"

namespace qmxcore {
class CMeshPoint;
}

namespace qmxgame {

class CPointObject3D : public CBaseGeometryObject {
public:
    explicit CPointObject3D(CGameCore* gameCore, CBaseGeometryObject* parent = nullptr);
    ~CPointObject3D() override;

    // 1 on success, 0 on failure (no points then).
    virtual int LoadModel(const wchar_t* file, const wchar_t* name, uint32_t flags, int extra);
    int Release() override;

    qmxcore::CMeshPoint* GetMeshPoint() const { return mMesh; }
    int GetCountPoint() const;
    // In scene space, in file order; the origin when out of range.
    qmxmath::Vec3 GetPoint(int index) const;

private:
    qmxcore::CMeshPoint* mMesh = nullptr;
};

}  // namespace qmxgame
