#pragma once
// Scene effect "LAMPA": a flickering or blinking light. A mesh whose alpha runs a four-state
// cycle (off, turning on, on, turning off) with fixed or random lengths and levels; it
// follows the scene's 2D/3D switch.
#include "qmxgame/BaseGeometryObject.h"

namespace qmxcore {
class CMesh;
}

class CLampa : public qmxgame::CBaseGeometryObject {
public:
    enum EState { kOff = 0, kTurningOn = 1, kOn = 2, kTurningOff = 3 };
    // A positive phase shorter than this counts as this long.
    static constexpr float kShortestPhase = 0.001f;
    // One update passes at most this many phases; the rest of a huge frame is dropped.
    static constexpr int kMaxPhasesPerUpdate = 4096;

    explicit CLampa(qmxgame::CGameCore* gameCore);
    ~CLampa() override;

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
    float GetAlpha() const override { return mLampAlpha; }
    void SetRender2D(int render2D) override;
    int LoadTransformForMesh() override;

    qmxcore::CMesh* GetMesh() const { return mMesh; }
    int GetState() const { return mState; }
    float GetCurrentAlpha() const { return mCurrent; }
    float GetPhaseDuration() const { return mPhaseDuration; }
    float GetPhaseTimer() const { return mPhaseTimer; }

private:
    void Apply();
    float OnLength() const;
    float OffLength() const;
    void EndPhase();

    qmxcore::CMesh* mMesh = nullptr;
    float mTimeVis = 0.0f;
    float mTimeUnVis = 0.0f;
    float mMinAlpha = 0.0f;
    float mMaxAlpha = 0.0f;
    int mRandTVis = 0;
    int mRandTUnVis = 0;
    int mRandAlphaV = 0;
    int mRandAlphaUnV = 0;
    float mTimeAddAlpha = 0.0f;
    float mTimeSubAlpha = 0.0f;
    float mFadeInTimer = 0.0f;
    float mFadeOutTimer = 0.0f;
    float mFadeInDuration = 0.0f;
    float mFadeOutDuration = 0.0f;
    float mMinTimeVis = 0.0f;
    float mMaxTimeVis = 0.0f;
    float mMinTimeUnVis = 0.0f;
    float mMaxTimeUnVis = 0.0f;
    int mRandTurnOn = 0;
    int mRandTurnOff = 0;
    float mAlphaFrom = 0.0f;
    float mAlphaTo = 0.0f;
    int mState = kOff;
    float mPhaseDuration = 0.0f;
    float mPhaseTimer = 0.0f;
    float mCurrent = 0.0f;
    float mLampAlpha = 1.0f;
};
