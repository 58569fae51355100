#pragma once
// Scene effect "OTRAGENIE": a water reflection that ripples. The model's first part is bent
// sideways by a travelling sine wave along its height, rewritten at most about 30 times a
// second; optionally the wave fades out towards the top. It holds the model (take-over form).
#include <vector>

#include "Objects/ModelHolderEffect.h"

class CROOtragenie : public CModelHolderEffect {
public:
    // Seconds between two rewrites of the mesh.
    static constexpr float kMeshStep = 0.033f;
    static constexpr float kDefaultAlpha = 0.85f;
    // Loaded so its vertices can be rewritten.
    static constexpr uint32_t kModelFlags = 9;

    explicit CROOtragenie(qmxgame::CGameCore* gameCore);
    ~CROOtragenie() override = default;

    // Always 0: a model that does not load leaves an effect that does nothing.
    int Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
             int extra) override;
    using CModelHolderEffect::Load;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    int Release() override;
    void SetAlpha(float alpha) override;
    float GetAlpha() const override { return mRippleAlpha; }

    float GetPhase() const { return mPhase; }
    float GetStepTimer() const { return mStepTimer; }
    float GetAmplitude() const { return mAmplitude; }
    float GetZFade() const { return mZFade; }
    const std::vector<float>& GetRestX() const { return mRestX; }

private:
    void BendMesh();

    std::vector<float> mRestX;
    int mVertexCount = 0;
    float mPhase = 0.0f;
    float mStepTimer = 0.0f;
    float mRippleAlpha = kDefaultAlpha;
    float mAmplitude = 1.5f;
    float mZFade = 0.0f;
    float mSpeed = 5.0f;
    float mDensity = 1.3f;
};
