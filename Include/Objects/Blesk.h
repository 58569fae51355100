#pragma once
// Scene effect "BLESK": one small sprite at every point of a point model, each glint running
// its own cycle: it waits, flares up (grows, brightens, spins faster), holds and dies down.
// All glints share one mesh, drawn once per glint with the glint's own matrix and alpha.
#include <vector>

#include "qmxgame/BaseGeometryObject.h"
#include "qmxmath/Mat4.h"

namespace qmxcore {
class CMesh;
}

struct SBleskGlint {
    // 0 draw a delay, 1 wait, 2 Begin, 3 end-of-Begin blend, 4 Center, 5 start-of-End
    // blend, 6 End.
    int State = 0;
    qmxmath::Mat4 PointMatrix;
    qmxmath::Mat4 WorldMatrix;
    qmxmath::Mat4 TurnScale;
    float Timer = 0.0f;
    float Alpha = 0.0f;
    float AlphaFrom = 0.0f;
    float AlphaTo = 0.0f;
    float Duration = 0.0f;
    float SpinFrom = 0.0f;
    float SpinTo = 0.0f;
    float ScaleFrom = 0.0f;
    float ScaleTo = 0.0f;
    float Scale = 0.0f;
    float Spin = 0.0f;
    float Angle = 0.0f;
};

// A Min/Max pair and its random flag.
struct SBleskRange {
    float Min = 0.0f;
    float Max = 0.0f;
    int Random = 0;
    float Draw() const;
};

class CBlesk : public qmxgame::CBaseGeometryObject {
public:
    explicit CBlesk(qmxgame::CGameCore* gameCore);
    ~CBlesk() override;

    using qmxgame::CBaseGeometryObject::Load;
    int Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
             int extra) override;
    int Load(uint32_t flags) override;
    int UnLoad(uint32_t flags) override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    int Render() override;
    int Release() override;
    void SetAlpha(float alpha) override { mGlintAlpha = alpha; }
    float GetAlpha() const override { return mGlintAlpha; }
    void UpdateTempMatrix() override;

    const std::vector<SBleskGlint>& GetGlints() const { return mGlints; }
    std::vector<SBleskGlint>& GetGlints() { return mGlints; }
    qmxcore::CMesh* GetMesh() const { return mMesh; }
    float GetBaseScale() const { return mBaseScale; }
    float GetBaseAlpha() const { return mBaseAlpha; }
    const SBleskRange& GetScaleRange() const { return mScale; }
    const SBleskRange& GetDelayRange() const { return mDelay; }

private:
    void Place(SBleskGlint& glint) const;
    void Move(SBleskGlint& glint) const;

    qmxcore::CMesh* mMesh = nullptr;
    std::vector<SBleskGlint> mGlints;
    SBleskRange mScale{1.0f, 1.0f, 0};
    SBleskRange mDelay{0.0f, 0.0f, 0};
    SBleskRange mPeak{1.0f, 1.0f, 0};
    SBleskRange mBeginTime;
    int mBeginScale = 1;
    SBleskRange mCenterTime;
    SBleskRange mEndTime;
    int mEndScale = 0;
    SBleskRange mBeginSpeed{1.0f, 1.0f, 0};
    SBleskRange mCenterSpeed{1.0f, 1.0f, 0};
    SBleskRange mEndSpeed{1.0f, 1.0f, 0};
    float mBaseAlpha = 0.0f;
    float mBaseScale = 0.1f;
    float mGlintAlpha = 1.0f;
};
