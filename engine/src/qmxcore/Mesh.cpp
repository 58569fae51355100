/*
 * Manages a mesh as a list of sub-meshes, each with its own geometry, material, draw switches and
 * two texture slots. Whole-mesh setters walk the list, while the indexed ones go through
 * GetSubMesh and do nothing when it returns null. Texture slots are counted references: SetTexture
 * and Clone take them through mOwner, and the sub-mesh destructor gives them back. Without an
 * owner the pointers are stored uncounted.
 */
#include "qmxcore/Mesh.h"

#include "qmxcore/RenderSystem.h"
#include "qmxcore/Texture.h"

namespace qmxcore {

CSubMesh::~CSubMesh() {
    for (CTexture*& texture : mTextures) {
        if (mOwner) {
            mOwner->ReleaseTexture(texture);
        }
        texture = nullptr;
    }
}

// Without indices the vertices are counted instead. 36 indices make 12 triangles as a list; 10
// make 8 as a strip or fan, and fewer than 3 make none there.
int CSubMesh::GetPrimitiveCount() const {
    const int count = mIndices.empty() ? GetCountVertex() : static_cast<int>(mIndices.size());
    switch (mPrimitiveType) {
        case kPrimTriangleList:
            return count / 3;
        case kPrimTriangleStrip:
        case kPrimTriangleFan:
            return count >= 3 ? count - 2 : 0;
        case kPrimPointList:
            return count;
        default:
            return 0;
    }
}

CMesh::~CMesh() = default;

CSubMesh* CMesh::GetSubMesh(int index) const {
    return index >= 0 && index < GetSubMeshCount() ? mSubMeshes[index].get() : nullptr;
}

void CMesh::SetAlphaAll(float alpha) {
    for (auto& sub : mSubMeshes) {
        sub->mAlpha = alpha;
    }
}

void CMesh::SetAllSmooth(int smooth) {
    for (auto& sub : mSubMeshes) {
        sub->mSmooth = smooth != 0;
    }
}

void CMesh::SetAllTextureClamp(int clamp) {
    for (auto& sub : mSubMeshes) {
        sub->mClamp = clamp != 0;
    }
}

void CMesh::SetTexture(int subMesh, int stage, CTexture* texture) {
    CSubMesh* sub = GetSubMesh(subMesh);
    if (!sub || stage < 0 || stage > 1 || sub->mTextures[stage] == texture) {
        return;
    }
    // Setting the texture already in the slot returned above, so its count stays put. Here the new
    // reference is taken before the old one is dropped.
    if (mOwner) {
        mOwner->AddRefTexture(texture);
        mOwner->ReleaseTexture(sub->mTextures[stage]);
    }
    sub->mTextures[stage] = texture;
}

int CMesh::Load(uint32_t /*flags*/) {
    for (auto& sub : mSubMeshes) {
        for (CTexture* texture : sub->mTextures) {
            if (texture) {
                texture->Load();
            }
        }
    }
    return 1;
}

int CMesh::UnLoad(uint32_t /*flags*/) {
    for (auto& sub : mSubMeshes) {
        for (CTexture* texture : sub->mTextures) {
            if (texture) {
                texture->UnLoad();
            }
        }
    }
    return 1;
}

void CMesh::SetRenderSeting(int subMesh, int id) {
    if (CSubMesh* sub = GetSubMesh(subMesh)) {
        sub->mRenderSeting = id;
    }
}

SMaterial CMesh::GetD3DMaterial(int subMesh) const {
    const CSubMesh* sub = GetSubMesh(subMesh);
    return sub ? sub->mMaterial : SMaterial{};
}

void CMesh::SetD3DMaterial(int subMesh, const SMaterial& material) {
    if (CSubMesh* sub = GetSubMesh(subMesh)) {
        sub->mMaterial = material;
    }
}

// The caller owns the returned mesh. Geometry is copied, but textures are shared, so each slot
// takes one more reference to balance the release in the copy's destructor.
CMesh* CMesh::Clone(int /*flags*/) const {
    CMesh* copy = new CMesh(mOwner);
    copy->mName = mName;
    copy->mFile = mFile;
    copy->mBox = mBox;
    copy->mTransform = mTransform;
    for (const auto& sub : mSubMeshes) {
        std::unique_ptr<CSubMesh> part(new CSubMesh());
        part->mOwner = sub->mOwner;
        part->mVertices = sub->mVertices;
        part->mIndices = sub->mIndices;
        part->mPrimitiveType = sub->mPrimitiveType;
        part->mRenderSeting = sub->mRenderSeting;
        part->mAlpha = sub->mAlpha;
        part->mSmooth = sub->mSmooth;
        part->mClamp = sub->mClamp;
        part->mMaterial = sub->mMaterial;
        for (int stage = 0; stage < 2; ++stage) {
            part->mTextures[stage] = sub->mTextures[stage];
            if (mOwner) {
                mOwner->AddRefTexture(part->mTextures[stage]);
            }
        }
        copy->mSubMeshes.push_back(std::move(part));
    }
    return copy;
}

}  // namespace qmxcore
