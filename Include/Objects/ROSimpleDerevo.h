#pragma once
// Scene effect "KACHANIE": a scene model that sways to and fro about its Y axis, like a plant
// or a hanging sign in the wind. It holds the model (plain form); the amplitude comes from
// Amplituda or, without it, from the last "_" part of the model's name in degrees.
#include <optional>
#include <string>

#include "Objects/ModelHolderEffect.h"
#include "qmxmath/Vec3.h"

class CROSimpleDerevo : public CModelHolderEffect {
public:
    static constexpr float kFullTurn = 6.2831855f;
    static constexpr float kDegree = 0.017453292f;

    explicit CROSimpleDerevo(qmxgame::CGameCore* gameCore);
    ~CROSimpleDerevo() override = default;

    // Always 0: a model that does not load leaves an effect that only computes its angle.
    int Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
             int extra) override;
    using CModelHolderEffect::Load;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    // Plain form: the effect back at rest and the model at its stored placement, so the
    // placement is not applied twice.
    int LoadTransformForMesh() override;

    // Degrees in the last "_" part of a name of more than two parts (0 when it is no number);
    // nothing when the name has two parts or fewer.
    static std::optional<float> DegreesFromName(const std::wstring& name);

    float GetAmplitude() const { return mAmplitude; }
    float GetFrequency() const { return mFrequency; }
    float GetAngle() const { return mAngle; }

private:
    float mAmplitude = kDegree;
    float mFrequency = 2.0f;
    float mPhaseOffset = 0.0f;
    float mPhase = 0.0f;
    qmxmath::Vec3 mBaseDirection{0.0f, 0.0f, 1.0f};
    float mAngle = 0.0f;
};
