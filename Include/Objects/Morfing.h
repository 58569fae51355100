#pragma once
// Scene effect "MORFING": one of two models shown at a time in the same place, swapped at
// random intervals with a two-second cross-fade (a painting that changes). Both are drawn by
// the effect and named, so the scene's records of the same names draw nothing.
#include <string>
#include <vector>

#include "Objects/ModelNamesEffect.h"

namespace qmxgame {
class CStaticObject3D;
}

class CMorfing : public CModelNamesEffect {
public:
    // Seconds of cross-fade at the end of every period.
    static constexpr float kFadeTime = 2.0f;

    explicit CMorfing(qmxgame::CGameCore* gameCore);
    ~CMorfing() override;

    // Always 0: a model that does not load draws nothing in its turn.
    int Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
             int extra) override;
    int Load(uint32_t flags) override;
    using CModelNamesEffect::Load;
    int UnLoad(uint32_t flags) override;
    int Render() override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    int Release() override;
    void SetAlpha(float alpha) override;
    float GetAlpha() const override { return mMorfAlpha; }
    void SetRender2D(int render2D) override;
    void UpdateTempMatrix() override;
    int LoadTransformForMesh() override;
    void GetModelNames(std::vector<std::wstring>& names) override;

    qmxgame::CStaticObject3D* GetModel(int index) const { return mModels[index != 0 ? 1 : 0]; }
    float GetPeriod() const { return mPeriod; }
    float GetTimer() const { return mTimer; }
    int GetShown() const { return mShown; }

private:
    float DrawPeriod() const;

    qmxgame::CStaticObject3D* mModels[2] = {nullptr, nullptr};
    float mMorfAlpha = 1.0f;
    float mT1 = 5.0f;
    float mT2 = 7.0f;
    float mPeriod = 7.0f;
    float mTimer = 0.0f;
    int mShown = 0;
};
