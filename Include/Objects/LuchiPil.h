#pragma once
// Scene effect "LUCHIPIL": a bundle of light rays with dust drifting in them. The rays mesh
// is drawn, then once more per dust layer with a second texture whose coordinates come from
// the camera-space position and scroll slowly; the rays' level wanders between random
// levels at random moments.
#include <vector>

#include "qmxcore/RenderTypes.h"
#include "qmxgame/BaseGeometryObject.h"
#include "qmxmath/Mat4.h"

namespace qmxcore {
class CMesh;
class CTexture;
}  // namespace qmxcore

struct SDustLayer {
    float Du = 0.0f;
    float VOffset = 0.0f;
    float Su = 1.0f;
    float Sv = 1.0f;
    float Speed = 0.0f;
    // Rows (su, 0, 0, 0), (0, sv, 0, 0), (du, v offset, 1, 0), (0, 0, 0, 1).
    qmxmath::Mat4 TextureMatrix;
};

class CLuchiPil : public qmxgame::CBaseGeometryObject {
public:
    // Stage 1's coordinates generated from the camera-space position.
    static constexpr uint32_t kCameraSpacePosition = 0x20000;

    explicit CLuchiPil(qmxgame::CGameCore* gameCore);
    ~CLuchiPil() override;

    // E_FAIL (logged) without render system, element or NameModel; a mesh that does not
    // load is logged and gives 0.
    using qmxgame::CBaseGeometryObject::Load;
    int Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
             int extra) override;
    int Load(uint32_t flags) override;
    int UnLoad(uint32_t flags) override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    int Render() override;
    int Release() override;
    void SetAlpha(float alpha) override;
    float GetAlpha() const override { return mRaysAlpha; }
    int LoadTransformForMesh() override;

    qmxcore::CMesh* GetMesh() const { return mMesh; }
    qmxcore::CTexture* GetDustTexture() const { return mDust; }
    const std::vector<SDustLayer>& GetLayers() const { return mLayers; }
    const qmxcore::SMaterial& GetMaterial() const { return mMaterial; }
    float GetCurrent() const { return mCurrent; }
    float GetTarget() const { return mTarget; }
    float GetDirection() const { return mDirection; }
    float GetNextChange() const { return mNextChange; }

private:
    void ApplyMaterial();

    qmxcore::SMaterial mMaterial;
    float mMinDTime = 0.0f;
    float mMaxDTime = 0.0f;
    int mRandDTime = 0;
    float mMinAlpha = 0.0f;
    float mMaxAlpha = 0.0f;
    int mRandAlpha = 0;
    float mChangeTimer = 0.0f;
    float mNextChange = 0.0f;
    float mCurrent = 0.0f;
    float mTarget = 0.0f;
    float mDirection = 0.0f;
    float mSpeed = 1.0f;
    qmxcore::CMesh* mMesh = nullptr;
    qmxcore::CTexture* mDust = nullptr;
    int mRenderSeting = -1;
    std::vector<SDustLayer> mLayers;
    float mRaysAlpha = 1.0f;
};
