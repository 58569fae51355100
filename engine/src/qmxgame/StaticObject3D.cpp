/*
 * Owns one mesh, places it in the scene and draws it. LoadModel fetches the mesh and takes the
 * starting placement from it; the drawing methods then use mTemp as the world matrix. The normal,
 * overlay, truncate and shadow passes share DrawMesh and differ in setting, alpha and matrix,
 * while RenderEx runs its own loop under the caller's flags. The box queries read the mesh's own
 * box and place it on request.
 */
#include "qmxgame/StaticObject3D.h"

#include "qmxcore/Mesh.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/GameCore.h"

namespace qmxgame {

using qmxmath::Mat4;

CStaticObject3D::CStaticObject3D(CGameCore* gameCore, CBaseGeometryObject* parent)
    : CBaseGeometryObject(gameCore, parent) {}

CStaticObject3D::~CStaticObject3D() {
    CStaticObject3D::Release();
}

// Returns 1 on success and 0 on failure. The previous mesh is released first, so a failed load
// leaves the object without one.
int CStaticObject3D::LoadModel(const wchar_t* file, const wchar_t* name, uint32_t flags,
                               int extra) {
    Release();
    qmxcore::CRenderSystem* render = mGameCore ? mGameCore->GetRenderSystem() : nullptr;
    if (!render || !file) {
        return 0;
    }
    qmxcore::CMesh* mesh = nullptr;
    if (render->LoadMesh(file, mesh, name, flags, extra) < 0 || !mesh) {
        return 0;
    }
    mMesh = mesh;
    mModelFile = file;
    mModelName = mesh->GetName();
    // A name set earlier is kept; the model's name fills in only when there is none.
    if (mName.empty()) {
        mName = mModelName;
    }
    LoadTransformForMesh();
    return 1;
}

int CStaticObject3D::Load(uint32_t flags) {
    return mMesh ? mMesh->Load(flags) : 0;
}

// Having no mesh counts as already unloaded and gives 1, while Load gives 0 in that case.
int CStaticObject3D::UnLoad(uint32_t flags) {
    return mMesh ? mMesh->UnLoad(flags) : 1;
}

int CStaticObject3D::Release() {
    delete mMesh;
    mMesh = nullptr;
    return 1;
}

// The old placement is reset before the mesh's own transform is applied. Without a mesh there is
// no matrix to set, so the temp matrix is refreshed directly.
int CStaticObject3D::LoadTransformForMesh() {
    ResetPlacement();
    if (mMesh) {
        SetLocationMatrix3D(mMesh->GetTransform());
    } else {
        UpdateTempMatrix();
    }
    return 1;
}

// A seting of 0 or more forces that render setting on the whole mesh; with -1, keepSeting decides
// whether binding is left to RenderSubMesh. The return value is 0 whether or not anything was
// drawn.
int CStaticObject3D::DrawMesh(int seting, bool keepSeting, bool useMaterial, float alphaScale,
                              const Mat4& world) {
    qmxcore::CRenderSystem* render = mGameCore ? mGameCore->GetRenderSystem() : nullptr;
    if (!mMesh || !render) {
        return 0;
    }
    if (mRender2D) {
        render->SetTransform3DWorld2D(world, 1);
    } else {
        render->SetTransform(qmxcore::kTransformWorld, world);
    }
    for (int i = 0; i < mMesh->GetSubMeshCount(); ++i) {
        qmxcore::CSubMesh* sub = mMesh->GetSubMesh(i);
        bool bindSeting = !keepSeting;
        // The forced setting is bound again for each sub-mesh, and bindSeting is turned off so
        // that RenderSubMesh is not asked to bind another over it.
        if (seting >= 0) {
            render->BindRenderSeting(seting);
            bindSeting = false;
        }
        // Alphas multiply: a sub-mesh at 0.5 drawn with a scale of 0.5 is passed on as 0.25.
        render->RenderSubMesh(mMesh->GetName(), *sub, true, bindSeting, useMaterial,
                              sub->GetAlpha() * alphaScale);
    }
    return 0;
}

int CStaticObject3D::Render() {
    if (!mVisible) {
        return 0;
    }
    return DrawMesh(-1, false, false, mAlpha, mTemp);
}

int CStaticObject3D::RenderEx(int useMaterial, int bindSeting, int keepTextures, int applyAlpha,
                              int setWorld) {
    qmxcore::CRenderSystem* render = mGameCore ? mGameCore->GetRenderSystem() : nullptr;
    if (!mMesh || !render) {
        return 0;
    }
    // With setWorld at 0 the world transform already set on the render system is used, so the
    // caller must have set it.
    if (setWorld) {
        if (mRender2D) {
            render->SetTransform3DWorld2D(mTemp, 1);
        } else {
            render->SetTransform(qmxcore::kTransformWorld, mTemp);
        }
    }
    for (int i = 0; i < mMesh->GetSubMeshCount(); ++i) {
        qmxcore::CSubMesh* sub = mMesh->GetSubMesh(i);
        // keepTextures is inverted on its way in, unlike the other flags. Without applyAlpha the
        // alpha is 1, ignoring both the sub-mesh and the object.
        render->RenderSubMesh(mMesh->GetName(), *sub, keepTextures == 0, bindSeting != 0,
                              useMaterial != 0, applyAlpha ? sub->GetAlpha() * mAlpha : 1.0f);
    }
    return 0;
}

// Strength takes the place of the object's own alpha here.
int CStaticObject3D::RenderAsOverlay(float strength) {
    return DrawMesh(qmxcore::kSetingOverlayId, true, false, strength, mTemp);
}

int CStaticObject3D::RenderAsOverlayZ(float strength) {
    qmxcore::CRenderSystem* render = mGameCore ? mGameCore->GetRenderSystem() : nullptr;
    if (!render) {
        return 0;
    }
    // The depth state is saved and put back after the overlay, so later draws find it unchanged.
    const uint32_t z = render->GetRenderState(qmxcore::kRsZEnable);
    render->SetZEnable(1);
    RenderAsOverlay(strength);
    render->SetZEnable(static_cast<int>(z));
    return 0;
}

int CStaticObject3D::RenderTruncateTexture() {
    return DrawMesh(qmxcore::kSetingTruncateId, true, false, 1.0f, mTemp);
}

int CStaticObject3D::RenderShadow(float offsetX, float offsetZ, float alpha,
                                  const qmxcore::SColorValue* color) {
    qmxcore::CRenderSystem* render = mGameCore ? mGameCore->GetRenderSystem() : nullptr;
    if (!render || !mMesh) {
        return 0;
    }
    qmxcore::SMaterial material;
    material.diffuse = color ? *color : qmxcore::SColorValue{0.0f, 0.0f, 0.0f, 1.0f};
    // The alpha argument replaces the alpha of the given colour, so only the red, green and blue
    // of that colour count.
    material.diffuse.a = alpha;
    material.ambient = material.diffuse;
    const qmxcore::SMaterial saved = render->GetMaterial();
    render->SetMaterial(material);
    // Just below the model so it never covers it.
    const Mat4 world = mTemp * Mat4::Translation(offsetX, -0.5f, offsetZ);
    DrawMesh(qmxcore::kSetingShadowId, true, true, 1.0f, world);
    // Putting the saved material back keeps the shadow colour from leaking into later draws.
    render->SetMaterial(saved);
    return 0;
}

// Placed applies the scale alone, not position or rotation: a box from -1 to 1 at scale 2 becomes
// -2 to 2. Use GetRect3D for bounds at the object's real place.
qmxmath::AABBox3 CStaticObject3D::GetAABBox(int placed) const {
    if (!mMesh) {
        return {};
    }
    return placed ? mMesh->GetBox().Transformed(Mat4::Scaling(mScale)) : mMesh->GetBox();
}

qmxmath::Rect2 CStaticObject3D::GetRect3D(int placed) const {
    if (!mMesh || mMesh->GetBox().IsEmpty()) {
        return {};
    }
    const qmxmath::AABBox3 box = placed ? mMesh->GetBox().Transformed(mTemp) : mMesh->GetBox();
    // The order is smallest x, largest z, largest x, smallest z. A box with x from 0 to 4 and z
    // from 1 to 3 gives {0, 3, 4, 1}.
    return {box.min.x, box.max.z, box.max.x, box.min.z};
}

}  // namespace qmxgame
