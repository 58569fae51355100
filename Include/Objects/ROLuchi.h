#pragma once
// Scene effect "LUCHI": a model of light rays whose brightness wanders. Its alpha moves in
// straight lines between random levels at random intervals; a second, independent curve of the
// same kind drives an additive overlay pass of the same model.
#include <cstdint>

#include "qmxgame/BaseGeometryObject.h"
#include "qmxgame/PPMoveSystemTimeOld.h"

namespace qmxgame {
class CStaticObject3D;
}

class CROLuchi : public qmxgame::CBaseGeometryObject {
public:
    using CCurve = qmxgame::CPPMoveSystemTimeOld<qmxgame::CPPValue<float>, float>;
    // An overlay value must be above this for its pass to be drawn.
    static constexpr float kOverlayThreshold = 0.01f;

    explicit CROLuchi(qmxgame::CGameCore* gameCore);
    ~CROLuchi() override;

    // Always 0: a model that does not load leaves rays that do nothing.
    int Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
             int extra) override;
    int Load(uint32_t flags) override;
    using qmxgame::CBaseGeometryObject::Load;
    int UnLoad(uint32_t flags) override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    int Render() override;
    int Release() override;
    void SetAlpha(float alpha) override;
    float GetAlpha() const override { return mObjectAlpha; }
    void UpdateTempMatrix() override;

    float GetCurveAlpha() const { return mCurveAlpha; }
    float GetOverlayAlpha() const { return mOverlayAlpha; }
    int GetOverlay() const { return mOverlay; }
    qmxgame::CStaticObject3D* GetModel() const { return mModel; }
    const CCurve& GetAlphaCurve() const { return mAlphaCurve; }
    const CCurve& GetOverlayCurve() const { return mOverlayCurve; }
    // The result of the last curve updates (-1, -2, 1 or 0), for the owner's checks.
    int GetLastAlphaUpdate() const { return mLastAlphaUpdate; }

private:
    static void StartCurve(CCurve& curve, float time1, float time2, float alpha1, float alpha2);
    static int StepCurve(CCurve& curve, float dt, float& value);

    float mTime1 = 1.0f;
    float mTime2 = 2.0f;
    float mAlpha1 = 0.1f;
    float mAlpha2 = 0.7f;
    float mCurveAlpha = 1.0f;
    float mTime1Overlay = 1.0f;
    float mTime2Overlay = 2.0f;
    float mAlpha1Overlay = 0.0f;
    float mAlpha2Overlay = 0.0f;
    float mOverlayAlpha = 0.0f;
    float mObjectAlpha = 1.0f;
    int mOverlay = 0;
    qmxgame::CStaticObject3D* mModel = nullptr;
    CCurve mAlphaCurve;
    CCurve mOverlayCurve;
    int mLastAlphaUpdate = 0;
};
