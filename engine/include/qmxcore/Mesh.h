#pragma once
// A loaded model: its parts (sub-meshes) with their vertices, textures and render
// settings, the transform stored with it in the model file and its bounding box. Every
// load gives its own copy, so an object may rewrite its vertices, alpha or textures without
// touching another object that shows the same model.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qmxcore/RenderTypes.h"
#include "qmxmath/AABBox3.h"
#include "qmxmath/Mat4.h"

namespace qmxcore {

class CTexture;
class CRenderSystem;

class CSubMesh {
public:
    ~CSubMesh();
    CSubMesh(const CSubMesh&) = delete;
    CSubMesh& operator=(const CSubMesh&) = delete;

    // 24-byte vertices, position first; rewrite freely (no lock needed on the CPU copy).
    std::vector<SVertexXYZDiffuseTex1>& GetVertices() { return mVertices; }
    const std::vector<SVertexXYZDiffuseTex1>& GetVertices() const { return mVertices; }
    int GetCountVertex() const { return static_cast<int>(mVertices.size()); }
    const std::vector<uint32_t>& GetIndices() const { return mIndices; }
    int GetPrimitiveType() const { return mPrimitiveType; }
    int GetPrimitiveCount() const;
    // Marks the vertices rewritten so the device uploads them again.
    void Changed() { ++mVersion; }
    uint32_t GetVersion() const { return mVersion; }

    CTexture* GetTexture(int stage) const {
        return stage >= 0 && stage < 2 ? mTextures[stage] : nullptr;
    }
    int GetRenderSeting() const { return mRenderSeting; }
    float GetAlpha() const { return mAlpha; }
    bool IsSmooth() const { return mSmooth; }
    bool IsTextureClamp() const { return mClamp; }
    // The part's own material: its diffuse colour tints the part's draws and its diffuse
    // alpha multiplies the part alpha.
    const SMaterial& GetMaterial() const { return mMaterial; }

    uintptr_t mDeviceHandle = 0;  // device's copy of the vertices

private:
    friend class CMesh;
    friend class CRenderSystem;
    CSubMesh() = default;

    CRenderSystem* mOwner = nullptr;
    std::vector<SVertexXYZDiffuseTex1> mVertices;
    std::vector<uint32_t> mIndices;
    int mPrimitiveType = kPrimTriangleList;
    CTexture* mTextures[2] = {nullptr, nullptr};
    int mRenderSeting = 0;
    float mAlpha = 1.0f;
    bool mSmooth = true;
    bool mClamp = true;
    SMaterial mMaterial;
    uint32_t mVersion = 0;
};

class CMesh {
public:
    ~CMesh();
    CMesh(const CMesh&) = delete;
    CMesh& operator=(const CMesh&) = delete;

    const std::wstring& GetName() const { return mName; }
    const std::wstring& GetFileName() const { return mFile; }
    int GetSubMeshCount() const { return static_cast<int>(mSubMeshes.size()); }
    CSubMesh* GetSubMesh(int index) const;

    void SetAlphaAll(float alpha);
    void SetAllSmooth(int smooth);
    void SetAllTextureClamp(int clamp);
    // Takes a reference on the texture; the one it replaces is released.
    void SetTexture(int subMesh, int stage, CTexture* texture);
    void SetRenderSeting(int subMesh, int id);
    // The material of one part (the default material for a part that does not exist); set,
    // it is used by that part's draws only.
    SMaterial GetD3DMaterial(int subMesh) const;
    void SetD3DMaterial(int subMesh, const SMaterial& material);
    const qmxmath::AABBox3& GetBox() const { return mBox; }
    const qmxmath::Mat4& GetTransform() const { return mTransform; }
    // A new mesh with copies of the parts (textures shared by reference).
    CMesh* Clone(int flags) const;
    // The parts' textures onto the device, or off it (vertices are streamed with each draw,
    // so they hold nothing there). The mesh stays whole: a draw after UnLoad loads again.
    int Load(uint32_t flags);
    int UnLoad(uint32_t flags);

private:
    friend class CRenderSystem;
    explicit CMesh(CRenderSystem* owner) : mOwner(owner) {}

    CRenderSystem* mOwner = nullptr;
    std::wstring mName;
    std::wstring mFile;
    std::vector<std::unique_ptr<CSubMesh>> mSubMeshes;
    qmxmath::AABBox3 mBox;
    qmxmath::Mat4 mTransform;
};

}  // namespace qmxcore
