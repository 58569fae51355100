/*
 * Makes a model drift around its loaded position along X and Z, each axis following its own sine
 * wave. Load remembers the base position and reads amplitude, frequency and phase offset per axis;
 * Update advances the phases and computes the offset; PlaceModel sets the model to base plus
 * offset. A random phase offset lets several such objects sway out of step.
 */
#include "Objects/ROPlavaet.h"

#include <cmath>

#include "qmxcore/Random.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxxml/XmlUpper.h"

namespace ro_plavaet {

float Uniform() {
    return static_cast<float>(qmxcore::Rand()) / static_cast<float>(qmxcore::kRandMax);
}

// One axis's wave from <PropertiesX> or <PropertiesZ>. A frequency of 0 keeps the drawn phase
// offset: redrawing it would divide by 0 and lose the model.
void ReadAxis(const TiXmlElement* axis, float& amplitude, float& frequency, float& phaseOffset) {
    if (axis == nullptr)
        return;
    amplitude = qmxxml::GetAttributeFloat(axis, "Amplituda", amplitude);
    // The range of the offset depends on the frequency, so a given frequency draws a new one;
    // dAlpha, read last, replaces whichever draw was made.
    if (qmxxml::HasAttribute(axis, "Chastota")) {
        frequency = qmxxml::GetAttributeFloat(axis, "Chastota", frequency);
        if (frequency != 0.0f && std::isfinite(frequency))
            phaseOffset = Uniform() * CROPlavaet::kFullTurn / frequency;
    }
    phaseOffset = qmxxml::GetAttributeFloat(axis, "dAlpha", phaseOffset);
}

}  // namespace ro_plavaet

CROPlavaet::CROPlavaet(qmxgame::CGameCore* gameCore)
    : CModelHolderEffect(gameCore, ETransformForm::TakeOver) {
    // The frequency divides the draw: at frequency 2 the offset lies between 0 and half of
    // kFullTurn.
    mPhaseOffset.x = ro_plavaet::Uniform() * kFullTurn / mFrequency.x;
    mPhaseOffset.z = ro_plavaet::Uniform() * kFullTurn / mFrequency.z;
}

int CROPlavaet::Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
                     int extra) {
    mModel.Load(*this, properties, modelFile, flags, extra);
    // Read before the null check, so the base position is known even without properties.
    if (qmxgame::CStaticObject3D* model = mModel.Get())
        mBasePosition = model->GetPosition3D();
    if (properties == nullptr)
        return 0;
    ro_plavaet::ReadAxis(qmxxml::FirstChildElementUpper(properties, "PropertiesX"), mAmplitude.x,
                         mFrequency.x, mPhaseOffset.x);
    ro_plavaet::ReadAxis(qmxxml::FirstChildElementUpper(properties, "PropertiesZ"), mAmplitude.z,
                         mFrequency.z, mPhaseOffset.z);
    return 0;
}

int CROPlavaet::Update(float dt, qmxgame::CMouseCursor* /*cursor*/) {
    mPhase.x += mFrequency.x * dt;
    mPhase.z += mFrequency.z * dt;
    // Dropping one full turn leaves the sine unchanged and keeps the phase small, where floats are
    // precise.
    if (mPhase.x > kFullTurn)
        mPhase.x -= kFullTurn;
    if (mPhase.z > kFullTurn)
        mPhase.z -= kFullTurn;
    mOffset = {std::sin(mPhaseOffset.x + mPhase.x) * mAmplitude.x, 0.0f,
               std::sin(mPhaseOffset.z + mPhase.z) * mAmplitude.z};
    PlaceModel();
    return 0;
}

int CROPlavaet::Render() {
    // Placed again just before drawing, so a position given to the model since Update does not
    // show. The position is absolute, so repeating the call adds no drift.
    PlaceModel();
    mModel.Render();
    return 0;
}

void CROPlavaet::PlaceModel() {
    if (qmxgame::CStaticObject3D* model = mModel.Get())
        model->SetPosition3D(mBasePosition + mOffset);
}
