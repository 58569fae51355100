#pragma once
// Scene effect "ROBLIKI": short-lived sparkle quads at random points of a point model. At a
// steady rate a point is picked and a quad fades in and out there over a fixed life; the
// rate keeps about ProcentVisible percent of the points sparkling. One vertex buffer, one
// draw.
#include <string>
#include <vector>

#include "qmxgame/BaseGeometryObject.h"
#include "qmxmath/Vec3.h"

namespace qmxcore {
class CMeshPoint;
class CTexture;
class CVertexBuffer;
}  // namespace qmxcore
namespace qmxgame {
class CStaticObject3D;
}

struct SBlikiSparkle {
    qmxmath::Vec3 Position;
    float Age = 0.0f;
};

class CROBliki : public qmxgame::CBaseGeometryObject {
public:
    // Capacities are kept within 0 ... this.
    static constexpr int kMaxCapacity = 65536;
    // Model and file names keep at most this many characters.
    static constexpr size_t kMaxNameChars = 49;

    explicit CROBliki(qmxgame::CGameCore* gameCore);
    ~CROBliki() override;

    // 0 always: models that do not load are left out.
    using qmxgame::CBaseGeometryObject::Load;
    int Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
             int extra) override;
    int Load(uint32_t flags) override;
    int UnLoad(uint32_t flags) override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    int Render() override;
    int Release() override;
    void SetAlpha(float alpha) override { mSparkleAlpha = alpha; }
    void UpdateTempMatrix() override;

    int GetCount() const { return mCount; }
    int GetCapacity() const { return mCapacity; }
    float GetLife() const { return mLife; }
    float GetAccumulator() const { return mAccumulator; }
    float GetHalfSize() const { return mHalfSize; }
    const SBlikiSparkle& GetSparkle(int index) const {
        return mSparkles[static_cast<size_t>(index)];
    }
    qmxcore::CMeshPoint* GetPointModel() const { return mPointModel; }
    qmxgame::CStaticObject3D* GetSpriteModel() const { return mSprite; }
    qmxcore::CVertexBuffer* GetVertexBuffer() const { return mBuffer; }

private:
    void FetchTexture();
    void WriteVertices();

    qmxgame::CStaticObject3D* mSprite = nullptr;
    qmxcore::CMeshPoint* mPointModel = nullptr;
    std::vector<SBlikiSparkle> mSparkles;  // capacity records, the first mCount alive
    int mDeclaration = -1;
    int mRenderSeting = -1;
    qmxcore::CVertexBuffer* mBuffer = nullptr;
    int mCount = 0;
    int mCapacity = 10;
    float mLife = 0.3f;
    float mVisible = 0.5f;
    float mInterval = 0.0f;
    float mHalfSize = 0.0f;
    float mPeakAlpha = 0.25f;
    float mSparkleAlpha = 1.0f;
    float mMinScale = 1.0f;
    float mMaxScale = 1.0f;
    float mHighY = 0.0f;
    float mLowY = 0.0f;
    float mAccumulator = 0.0f;
    qmxcore::CTexture* mTexture = nullptr;
};
