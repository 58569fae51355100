/*
 * Holds one point mesh loaded through the render system and passes questions about its points on
 * to it. The object owns the mesh and deletes it in Release; without a mesh the count is 0 and a
 * point is a default vector.
 */
#include "qmxgame/PointObject3D.h"

#include "qmxcore/MeshPoint.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/GameCore.h"

namespace qmxgame {

CPointObject3D::CPointObject3D(CGameCore* gameCore, CBaseGeometryObject* parent)
    : CBaseGeometryObject(gameCore, parent) {}

CPointObject3D::~CPointObject3D() {
    CPointObject3D::Release();
}

// Returns 1 on success and 0 on failure. The old mesh is released before the arguments are
// checked, so it is gone either way.
int CPointObject3D::LoadModel(const wchar_t* file, const wchar_t* name, uint32_t flags, int extra) {
    Release();
    qmxcore::CRenderSystem* render = mGameCore ? mGameCore->GetRenderSystem() : nullptr;
    if (!render || !file) {
        return 0;
    }
    qmxcore::CMeshPoint* mesh = nullptr;
    if (render->LoadMesh(file, mesh, name, flags, extra) < 0 || !mesh) {
        return 0;
    }
    mMesh = mesh;
    if (mName.empty()) {
        mName = mesh->GetName();
    }
    return 1;
}

int CPointObject3D::Release() {
    delete mMesh;
    mMesh = nullptr;
    return 1;
}

int CPointObject3D::GetCountPoint() const {
    return mMesh ? mMesh->GetCountPoint() : 0;
}

qmxmath::Vec3 CPointObject3D::GetPoint(int index) const {
    return mMesh ? mMesh->GetPoint(index) : qmxmath::Vec3{};
}

}  // namespace qmxgame
