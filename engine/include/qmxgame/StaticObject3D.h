#pragma once
// A model from a model file, placed and drawn. A failed load leaves no mesh: the object
// then draws nothing (and, as a click mesh, picks nothing).
#include <string>

#include "qmxcore/RenderTypes.h"
#include "qmxgame/BaseGeometryObject.h"
#include "qmxmath/AABBox3.h"
#include "qmxmath/Rect2.h"

namespace qmxcore {
class CMesh;
}

namespace qmxgame {

class CStaticObject3D : public CBaseGeometryObject {
public:
    explicit CStaticObject3D(CGameCore* gameCore, CBaseGeometryObject* parent = nullptr);
    ~CStaticObject3D() override;

    // The model `name` of `file` (ignoring case), or with a null or empty name the whole
    // file. Flags: 8 scene models and click meshes, 11 interface models, 9 point models.
    // 1 on success, 0 on failure; the object takes the model's stored transform.
    virtual int LoadModel(const wchar_t* file, const wchar_t* name, uint32_t flags, int extra);

    int Load(uint32_t flags) override;
    using CBaseObject::Load;
    int UnLoad(uint32_t flags) override;
    int Render() override;
    int Release() override;
    int LoadTransformForMesh() override;

    // The caller's material (SetMaterial) instead of the mesh alpha, the parts' render
    // settings, the textures the caller bound kept, the object's alpha applied, the world
    // transform set.
    int RenderEx(int useMaterial, int bindSeting, int keepTextures, int applyAlpha, int setWorld);
    // Added on top of what is drawn (additive), with the given strength as alpha.
    int RenderAsOverlay(float strength);
    // The same with the depth test on.
    int RenderAsOverlayZ(float strength);
    // Writes depth where the texture is opaque and draws no colour: a mask that clips what
    // is drawn after it with the depth test on.
    int RenderTruncateTexture();
    // A flat shadow: the texture's shape in `color` (black by default) with `alpha`,
    // moved by (offsetX, offsetZ) on the screen and placed just below the model.
    int RenderShadow(float offsetX, float offsetZ, float alpha,
                     const qmxcore::SColorValue* color = nullptr);

    qmxcore::CMesh* GetMesh() const { return mMesh; }
    // The model's box: 0 in its own space, 1 scaled and placed (temporary matrix).
    qmxmath::AABBox3 GetAABBox(int placed) const;
    // The model's rectangle on the screen plane (x right, z up; y0 the top): 0 in its own
    // space, 1 where it is drawn now (temporary matrix). Empty without a mesh.
    qmxmath::Rect2 GetRect3D(int placed) const;
    const std::wstring& GetNameModel() const { return mModelName; }
    const std::wstring& GetFileModel() const { return mModelFile; }
    bool IsLoaded() const { return mMesh != nullptr; }

protected:
    int DrawMesh(int seting, bool keepSeting, bool useMaterial, float alphaScale,
                 const qmxmath::Mat4& world);

    qmxcore::CMesh* mMesh = nullptr;
    std::wstring mModelFile;
    std::wstring mModelName;
};

}  // namespace qmxgame
