#pragma once
// Scene effect "PLAVAET": a scene model that floats, bobbing along its X and its Z axis on two
// independent sine waves. It holds the model (take-over form); scene classes read the current
// offset to make other objects follow the floating one.
#include "Objects/ModelHolderEffect.h"
#include "qmxmath/Vec3.h"

class CROPlavaet : public CModelHolderEffect {
public:
    // A phase above this loses it once per update.
    static constexpr float kFullTurn = 6.2831855f;

    explicit CROPlavaet(qmxgame::CGameCore* gameCore);
    ~CROPlavaet() override = default;

    // Always 0: a model that does not load leaves an effect that only computes its offset.
    int Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
             int extra) override;
    using CModelHolderEffect::Load;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    int Render() override;

    // X and Z from the waves, Y 0; (0, 0, 0) before the first update.
    qmxmath::Vec3 GetOffset() const { return mOffset; }

    const qmxmath::Vec3& GetAmplitude() const { return mAmplitude; }
    const qmxmath::Vec3& GetFrequency() const { return mFrequency; }
    const qmxmath::Vec3& GetPhaseOffset() const { return mPhaseOffset; }
    const qmxmath::Vec3& GetPhase() const { return mPhase; }

private:
    void PlaceModel();

    qmxmath::Vec3 mAmplitude{4.0f, 0.0f, 1.0f};
    qmxmath::Vec3 mFrequency{0.5f, 0.0f, 0.7f};
    qmxmath::Vec3 mPhaseOffset;
    qmxmath::Vec3 mPhase;
    qmxmath::Vec3 mBasePosition;
    qmxmath::Vec3 mOffset;
};
