#pragma once
// A fixed pool of flat textured quads, one per particle, drawn from one vertex buffer in one
// call. Not an effect of its own: fires and rain own pools, emit into them and let them move,
// age, retire and draw the particles. Everything is allocated in Init; a frame allocates
// nothing (a dead particle swaps places with the last live one).
#include <cstdint>
#include <string>

#include "qmxgame/BaseGeometryObject.h"
#include "qmxmath/Mat4.h"
#include "qmxmath/Vec3.h"

namespace qmxcore {
class CTexture;
class CVertexBuffer;
}  // namespace qmxcore

// Life curves take the life fraction x = age / life and keep no state of their own.
using FPointsCurve = float (*)(float);
using FPointsColorCurve = uint32_t (*)(float);
using FPointsFrameCurve = int32_t (*)(float);

struct SPointsSystemParams {
    static constexpr size_t kMaxTextureChars = 100;
    std::wstring Texture;
    int32_t Size = 10;
    float Life = 1.0f;
    qmxmath::Vec3 Gravity;
    float Drag = 0.0f;
    int32_t FrameCount = 1;
    FPointsCurve SizeCurve = nullptr;
    FPointsCurve WidthCurve = nullptr;
    FPointsCurve HeightCurve = nullptr;
    FPointsColorCurve ColorCurve = nullptr;
    FPointsFrameCurve FrameCurve = nullptr;
};

struct SPointsParticle {
    qmxmath::Vec3 Position;
    qmxmath::Vec3 Up;
    qmxmath::Vec3 Velocity;
    float Spin = 0.0f;
    float Age = 0.0f;
    float Size = 5.0f;
    float Width = -5.0f;   // used when > 0
    float Height = -5.0f;  // used when > 0
    uint32_t Color = 0x55FFFFFF;
    float Life = 1.0f;
};

// A colour channel in [0, 1] as a byte, rounded (the pool's and the life curves' rule).
uint8_t PointsChannelByte(float value);

class PointsSystem : public qmxgame::CBaseGeometryObject {
public:
    // The pool size comes from data a modder can touch: more slots than this are refused.
    static constexpr int kMaxSize = 65536;
    static constexpr int kVerticesPerParticle = 6;
    static constexpr uint32_t kVertexStride = 24;

    // The owner's game core: the pool draws through its render system and camera.
    explicit PointsSystem(qmxgame::CGameCore* gameCore);
    ~PointsSystem() override;

    // 1, or 0 when the size is out of range or a resource is refused (logged).
    int Init(const SPointsSystemParams& params);
    // Fills the next free slot; false (and nothing changes) when the pool is full.
    bool Emit(float x, float y, float z, float vx, float vy, float vz, float age, float spin);
    // The particle just emitted: the last live slot (null when none is live).
    SPointsParticle* GetLastParticle();
    void UpdateParticles(float dt);
    void RemoveParticle(int index);
    void FreeParticles();

    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    int Render() override;
    void SetAlpha(float alpha) override;
    float GetAlpha() const override { return mPoolAlpha; }
    void SetWorldMatrix3D(const qmxmath::Mat4& world) override;
    const qmxmath::Mat4& GetWorldMatrix3D() const override { return mPoolWorld; }
    using qmxgame::CBaseGeometryObject::Load;
    int Load(uint32_t flags) override;
    int UnLoad(uint32_t flags) override;

    int GetCount() const { return mCount; }
    int GetSize() const { return mSize; }
    int GetFreeSlots() const { return mSize - mCount; }
    const SPointsParticle& GetParticle(int index) const { return *mSlots[index]; }
    SPointsParticle& GetParticle(int index) { return *mSlots[index]; }
    qmxcore::CVertexBuffer* GetVertexBuffer() const { return mVertexBuffer; }
    qmxcore::CTexture* GetTexture() const { return mTexture; }
    float GetLife() const { return mLife; }

    // Bound when drawing; an owner may replace it after Init.
    int mRenderSeting = -1;

private:
    void FillVertices();
    void PreFill();

    SPointsParticle** mSlots = nullptr;
    int mDeclaration = -1;
    void* mLocked = nullptr;
    qmxcore::CVertexBuffer* mVertexBuffer = nullptr;
    qmxcore::CTexture* mTexture = nullptr;
    qmxmath::Mat4 mPoolWorld;
    float mPoolAlpha = 1.0f;
    int mCount = 0;
    int mSize = 0;
    float mLife = 1.0f;
    qmxmath::Vec3 mGravity;
    float mDrag = 0.0f;
    int mFrameCount = 1;
    FPointsCurve mSizeCurve = nullptr;
    FPointsCurve mWidthCurve = nullptr;
    FPointsCurve mHeightCurve = nullptr;
    FPointsColorCurve mColorCurve = nullptr;
    FPointsFrameCurve mFrameCurve = nullptr;
};
