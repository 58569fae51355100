/*
 * Draws one model whose alpha follows a curve, with a second curve for an extra overlay pass. Load
 * reads the time and alpha ranges, creates the model and starts both curves. Update steps them
 * into mCurveAlpha and mOverlayAlpha, and Render multiplies these by the object's alpha. mModel is
 * null after a missing name or a failed load; Update and Render then do nothing.
 */
#include "Objects/ROLuchi.h"

#include <string>

#include "qmxcore/Mesh.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxxml/XmlUpper.h"

CROLuchi::CROLuchi(qmxgame::CGameCore* gameCore) : qmxgame::CBaseGeometryObject(gameCore) {}

CROLuchi::~CROLuchi() {
    CROLuchi::Release();
}

int CROLuchi::Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags, int extra) {
    Release();
    if (properties == nullptr)
        return 0;
    const bool named = qmxxml::HasAttribute(properties, "NameModel");
    const std::wstring name = named ? qmxxml::GetAttributeText(properties, "NameModel") : L"";
    std::wstring file = modelFile != nullptr ? modelFile : L"";
    if (qmxxml::HasAttribute(properties, "FileModel"))
        file = qmxxml::GetAttributeText(properties, "FileModel");
    // Time1 and Time2 set the overlay times too, so Time1Overlay and Time2Overlay must be read
    // later to take precedence.
    if (qmxxml::HasAttribute(properties, "Time1"))
        mTime1 = mTime1Overlay = qmxxml::GetAttributeFloat(properties, "Time1", mTime1);
    if (qmxxml::HasAttribute(properties, "Time2"))
        mTime2 = mTime2Overlay = qmxxml::GetAttributeFloat(properties, "Time2", mTime2);
    // The fallback is the current value, which Release does not reset.
    mAlpha1 = qmxxml::GetAttributeFloat(properties, "Alpha1", mAlpha1);
    mAlpha2 = qmxxml::GetAttributeFloat(properties, "Alpha2", mAlpha2);
    mAlpha1Overlay = qmxxml::GetAttributeFloat(properties, "Alpha1Overlay", mAlpha1Overlay);
    mAlpha2Overlay = qmxxml::GetAttributeFloat(properties, "Alpha2Overlay", mAlpha2Overlay);
    mTime1Overlay = qmxxml::GetAttributeFloat(properties, "Time1Overlay", mTime1Overlay);
    mTime2Overlay = qmxxml::GetAttributeFloat(properties, "Time2Overlay", mTime2Overlay);
    if (named && !name.empty()) {
        mModel = new qmxgame::CStaticObject3D(mGameCore);
        if (mModel->LoadModel(file.c_str(), name.c_str(), flags | 8, extra) == 0) {
            delete mModel;
            mModel = nullptr;
        }
    }
    if (mModel != nullptr && qmxxml::HasAttribute(properties, "Material")) {
        const std::wstring material = qmxxml::GetAttributeText(properties, "Material");
        qmxcore::CRenderSystem* render = mGameCore ? mGameCore->GetRenderSystem() : nullptr;
        if (render != nullptr && mModel->GetMesh() != nullptr)
            mModel->GetMesh()->SetRenderSeting(0, render->GetRenderSetingID(material.c_str()));
        mModel->SetRender2D(0);
    }
    mOverlay = qmxxml::GetAttributeInt(properties, "Overlay", mOverlay);
    // Handled after Material, so its value replaces the 0 set there.
    if (mModel != nullptr && qmxxml::HasAttribute(properties, "Smooth")) {
        mModel->SetRender2D(qmxxml::GetAttributeInt(properties, "Smooth", 0));
        if (mModel->GetMesh() != nullptr)
            mModel->GetMesh()->SetAllSmooth(0);
    }
    StartCurve(mAlphaCurve, mTime1, mTime2, mAlpha1, mAlpha2);
    StartCurve(mOverlayCurve, mTime1Overlay, mTime2Overlay, mAlpha1Overlay, mAlpha2Overlay);
    UpdateTempMatrix();
    // A step of zero time gives both alphas a value before the first Render. The curves must have
    // been started by then.
    Update(0.0f);
    return 0;
}

// Builds a curve of one key, with its duration given by time1 and time2 and its value by alpha1
// and alpha2, both marked random. Clearing first keeps a repeated Load from stacking keys.
void CROLuchi::StartCurve(CCurve& curve, float time1, float time2, float alpha1, float alpha2) {
    curve.keys.clear();
    curve.channels.clear();
    qmxgame::CPPValue<float> key;
    key.duration.value1 = time1;
    key.duration.value2 = time2;
    key.duration.random = 1;
    key.value.value1 = alpha1;
    key.value.value2 = alpha2;
    key.value.random = 1;
    key.interpolate = 1;
    curve.keys.push_back(key);
    curve.repeatCount = -1;
    curve.AddChannel();
}

// Hands dt to channel 0 and runs the curve; without a key or channel, or past the last key, no
// time is handed over. A result of -1 leaves value alone, so the last alpha stays in use.
int CROLuchi::StepCurve(CCurve& curve, float dt, float& value) {
    if (!curve.keys.empty() && !curve.channels.empty() && !curve.IsPastLastKey(0))
        curve.channels[0].timeToConsume = dt;
    const int result = curve.Update(0);
    if (result != -1)
        value = curve.GetValue(0);
    return result;
}

int CROLuchi::Update(float dt, qmxgame::CMouseCursor* /*cursor*/) {
    if (mModel == nullptr)
        return 0;
    mLastAlphaUpdate = StepCurve(mAlphaCurve, dt, mCurveAlpha);
    StepCurve(mOverlayCurve, dt, mOverlayAlpha);
    return 0;
}

int CROLuchi::Render() {
    if (mModel == nullptr)
        return 0;
    // This pass is drawn before the main one, and is skipped while its alpha is at or below the
    // threshold.
    if (mOverlayAlpha > kOverlayThreshold)
        mModel->RenderAsOverlay(mObjectAlpha * mOverlayAlpha);
    const float brightness = mObjectAlpha * mCurveAlpha;
    if (mOverlay != 0) {
        mModel->RenderAsOverlay(brightness);
    } else {
        // The model's alpha is set for this draw and then put back to 1: an object alpha of 0.5
        // and a curve alpha of 0.8 draw at 0.4.
        mModel->SetAlpha(brightness);
        mModel->Render();
        mModel->SetAlpha(1.0f);
    }
    return 0;
}

// Render reads mObjectAlpha, so a new value reaches both passes; the model's own alpha is touched
// only when the main pass is not an overlay.
void CROLuchi::SetAlpha(float alpha) {
    mObjectAlpha = alpha;
    mAlpha = alpha;
    if (mModel != nullptr && mOverlay == 0)
        mModel->SetAlpha(alpha * mCurveAlpha);
}

void CROLuchi::UpdateTempMatrix() {
    qmxgame::CBaseGeometryObject::UpdateTempMatrix();
    if (mModel != nullptr)
        mModel->SetWorldMatrix3D(GetTempMatrix());
}

int CROLuchi::Load(uint32_t flags) {
    return mModel != nullptr ? mModel->Load(flags) : 1;
}

int CROLuchi::UnLoad(uint32_t flags) {
    return mModel != nullptr ? mModel->UnLoad(flags) : 1;
}

// Frees the model alone. The curves keep their keys until StartCurve clears them in the next Load.
int CROLuchi::Release() {
    delete mModel;
    mModel = nullptr;
    return 0;
}
