/*
 * Sways a model about its Y axis on a sine wave. Load keeps the model's direction as the rest pose
 * and takes the amplitude from the model name or, with priority, from the properties; Update turns
 * the model away from that rest pose by the current angle.
 */
#include "Objects/ROSimpleDerevo.h"

#include <cmath>
#include <cwchar>

#include "qmxcore/Random.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxxml/XmlUpper.h"

CROSimpleDerevo::CROSimpleDerevo(qmxgame::CGameCore* gameCore)
    : CModelHolderEffect(gameCore, ETransformForm::Plain) {
    const float r = static_cast<float>(qmxcore::Rand()) / static_cast<float>(qmxcore::kRandMax);
    mPhaseOffset = r * kFullTurn / mFrequency;
}

// Reads the amplitude from the text after the last underscore, given at least three parts: "a_b_5"
// gives 5 and "a_b_x" gives 0, which means no sway. "a_5" has two parts and gives nullopt, which
// leaves the amplitude as it was.
std::optional<float> CROSimpleDerevo::DegreesFromName(const std::wstring& name) {
    size_t parts = 1;
    for (wchar_t c : name)
        if (c == L'_')
            ++parts;
    if (parts <= 2)
        return std::nullopt;
    const std::wstring last = name.substr(name.rfind(L'_') + 1);
    wchar_t* end = nullptr;
    const double value = std::wcstod(last.c_str(), &end);
    // Only a text with no leading number is refused; "5x" still gives 5.
    if (end == last.c_str() || !std::isfinite(value))
        return 0.0f;
    return static_cast<float>(value);
}

int CROSimpleDerevo::Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
                          int extra) {
    if (mModel.Load(*this, properties, modelFile, flags, extra)) {
        mBaseDirection = mModel.Get()->GetDirection3D();
        if (const std::optional<float> degrees = DegreesFromName(mModel.GetNameModel()))
            mAmplitude = *degrees * kDegree;
    }
    if (properties == nullptr)
        return 0;
    // Read after the name, so the attribute wins; both are in degrees and stored after scaling by
    // kDegree.
    if (qmxxml::HasAttribute(properties, "Amplituda"))
        mAmplitude = qmxxml::GetAttributeFloat(properties, "Amplituda", 0.0f) * kDegree;
    mFrequency = qmxxml::GetAttributeFloat(properties, "Chastota", mFrequency);
    mPhaseOffset = qmxxml::GetAttributeFloat(properties, "dAlpha", mPhaseOffset);
    return 0;
}

int CROSimpleDerevo::Update(float dt, qmxgame::CMouseCursor* /*cursor*/) {
    mPhase += mFrequency * dt;
    if (mPhase > kFullTurn)
        mPhase -= kFullTurn;
    mAngle = std::sin(mPhaseOffset + mPhase) * mAmplitude;
    if (qmxgame::CStaticObject3D* model = mModel.Get()) {
        // RotateAxisY turns the model from where it stands, so without this reset the angles would
        // add up frame after frame.
        model->SetDirection3D(mBaseDirection);
        model->RotateAxisY(mAngle);
    }
    return 0;
}

int CROSimpleDerevo::LoadTransformForMesh() {
    ResetPlacement();
    UpdateTempMatrix();
    return mModel.LoadTransformPlain();
}
