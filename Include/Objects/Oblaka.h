#pragma once
// Scene effect "OBLAKA": clouds drifting with the wind across the box of an emitter model.
// A cloud is a group of textured quads scattered over a cloud-sized rectangle in the XZ
// plane; it moves as a whole by its own matrix. All particles share one vertex buffer, six
// vertices each, the clouds back to back; one draw per cloud.
#include <cstdint>
#include <string>
#include <vector>

#include "qmxgame/BaseGeometryObject.h"
#include "qmxmath/Mat4.h"
#include "qmxmath/Rect2.h"
#include "qmxmath/Vec3.h"

namespace qmxcore {
class CTexture;
class CVertexBuffer;
struct SVertexXYZDiffuseTex1;
}  // namespace qmxcore

struct SCloudParticle {
    qmxmath::Vec3 Position;  // relative to the cloud; Y = 0
    qmxmath::Vec3 Up;
    qmxmath::Vec3 Side;  // (-Up.z, 0, Up.x)
    float ScaleX = 1.0f;
    float ScaleY = 1.0f;
    float Spin = 0.0f;  // radians per second
    float Alpha = 1.0f;
    float U = 0.0f;
};

struct SCloud {
    int Spinning = 0;
    std::vector<SCloudParticle> Particles;
    qmxmath::Vec3 Position;
    qmxmath::Vec3 Velocity;
    qmxmath::Mat4 Matrix;       // drawn with
    qmxmath::Mat4 SpawnMatrix;  // translation to the spawn point
    qmxmath::Vec3 BoundsMin{1000.0f, 1000.0f, 1000.0f};
    qmxmath::Vec3 BoundsMax{-1000.0f, -1000.0f, -1000.0f};
};

class COblaka : public qmxgame::CBaseGeometryObject {
public:
    // Buffers for more particles than this are refused.
    static constexpr int64_t kMaxParticles = 65536;

    explicit COblaka(qmxgame::CGameCore* gameCore);
    ~COblaka() override;

    // E_FAIL (logged) without render system, element or NameModel; an emitter or a buffer
    // that cannot be made is logged and gives 0 without clouds.
    using qmxgame::CBaseGeometryObject::Load;
    int Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
             int extra) override;
    int Load(uint32_t flags) override;
    int UnLoad(uint32_t flags) override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    int Render() override;
    int Release() override;
    void SetAlpha(float alpha) override;
    float GetAlpha() const override { return mCloudAlpha; }
    void UpdateTempMatrix() override;

    virtual int UpdateCloud(SCloud& cloud, float dt, int firstVertex, int rewrite);
    virtual int InitCloud(SCloud& cloud, int firstVertex);
    virtual void CreateStartClouds();

    const std::vector<SCloud>& GetClouds() const { return mClouds; }
    std::vector<SCloud>& GetClouds() { return mClouds; }
    const qmxmath::Vec3& GetEmitter() const { return mEmitter; }
    const qmxmath::Rect2& GetArea() const { return mArea; }
    qmxcore::CVertexBuffer* GetVertexBuffer() const { return mBuffer; }
    int GetMaxCountOblaka() const { return mMaxCountOblaka; }
    int GetMaxCountPart() const { return mMaxCountPart; }
    float GetCountCadr() const { return mCountCadr; }
    float GetNextGap() const { return mNextGap; }
    // Vertices rewritten since the counter was last cleared (each particle counts six).
    int GetWrittenVertices() const { return mWritten; }
    void ClearWrittenVertices() { mWritten = 0; }

private:
    qmxcore::SVertexXYZDiffuseTex1* LockBuffer();
    void WriteParticle(const SCloudParticle& particle, int vertex, bool positionsOnly);
    float DrawStrength();
    float DrawGap();
    void Launch(SCloud& cloud, const qmxmath::Vec3& spawn);

    int mDeclaration = -1;
    int mRenderSeting = -1;
    qmxcore::SVertexXYZDiffuseTex1* mLocked = nullptr;
    qmxcore::CVertexBuffer* mBuffer = nullptr;
    qmxmath::Vec3 mEmitter;
    qmxmath::Vec3 mWind;
    float mMinSila = 0.0f;
    float mMaxSila = 0.0f;
    int mRandSila = 0;
    std::vector<SCloud> mClouds;
    qmxcore::CTexture* mTexture = nullptr;
    float mCountCadr = 0.0f;
    float mFrameWidth = 1.0f;
    int mMaxCountOblaka = 0;
    int mMaxCountPart = 0;
    qmxmath::Rect2 mCloudRect;
    qmxmath::Rect2 mParticleRect;
    qmxmath::Rect2 mArea;
    float mMinX = 1.0f, mMaxX = 1.0f;
    int mRandX = 0;
    float mMinY = 1.0f, mMaxY = 1.0f;
    int mRandY = 0;
    float mMinAlpha = 0.0f, mMaxAlpha = 0.0f;
    int mRandAlpha = 0;
    float mMinSpeedAngle = 0.0f, mMaxSpeedAngle = 0.0f;
    int mRandSpeedAngle = 0;
    float mMaxDeltaTime = 0.0f, mMinDeltaTime = 0.0f;
    int mRandDeltaTime = 0;
    float mSpawnTimer = 0.0f;
    float mNextGap = 0.0f;
    float mBegRotatePart = 3.14159265f;
    int mBeginCountOblaka = 0;
    float mCloudAlpha = 1.0f;
    int mWritten = 0;
};
