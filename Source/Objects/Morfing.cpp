/*
 * Cross-fades between two models that share one place: one is shown for a random period between
 * mT1 and mT2, then the other takes over. mShown indexes the current model and 1 - mShown the
 * other, mTimer counts the time since the last swap, and Update turns timer and period into alphas
 * scaled by mMorfAlpha. Load moves the first model's placement to the effect, and UpdateTempMatrix
 * passes the result on to both. Either slot may be null, so each use is checked.
 */
#include "Objects/Morfing.h"

#include <algorithm>

#include "qmxcore/Random.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxmath/Mat4.h"
#include "qmxxml/XmlUpper.h"

namespace morfing {

// The model of NameModel<suffix> and FileModel<suffix>; null when absent or not loaded.
qmxgame::CStaticObject3D* LoadMorfModel(qmxgame::CGameCore* core, const TiXmlElement* properties,
                                        const char* nameAttribute, const char* fileAttribute,
                                        const wchar_t* defaultFile, uint32_t flags, int extra) {
    if (!qmxxml::HasAttribute(properties, nameAttribute))
        return nullptr;
    const std::wstring name = qmxxml::GetAttributeText(properties, nameAttribute);
    const std::wstring file = qmxxml::GetAttributeText(properties, fileAttribute,
                                                       defaultFile != nullptr ? defaultFile : L"");
    auto* model = new qmxgame::CStaticObject3D(core);
    if (name.empty() || model->LoadModel(file.c_str(), name.c_str(), flags, extra) == 0) {
        delete model;
        return nullptr;
    }
    return model;
}

}  // namespace morfing

CMorfing::CMorfing(qmxgame::CGameCore* gameCore) : CModelNamesEffect(gameCore) {}

CMorfing::~CMorfing() {
    CMorfing::Release();
}

float CMorfing::DrawPeriod() const {
    const float r = static_cast<float>(qmxcore::Rand()) / static_cast<float>(qmxcore::kRandMax);
    // With mT1 at 2 and mT2 at 4, r = 0.25 gives a period of 2.5.
    return mT1 + r * (mT2 - mT1);
}

int CMorfing::Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags, int extra) {
    // Release frees only the models, so mT1 and mT2 keep their values where the attributes are
    // missing.
    Release();
    if (properties != nullptr) {
        mModels[0] = morfing::LoadMorfModel(mGameCore, properties, "NameModel", "FileModel",
                                            modelFile, flags, 0);
        mModels[1] = morfing::LoadMorfModel(mGameCore, properties, "NameModel2", "FileModel2",
                                            modelFile, flags | 1, extra);
        mT1 = qmxxml::GetAttributeFloat(properties, "T1", mT1);
        mT2 = qmxxml::GetAttributeFloat(properties, "T2", mT2);
    }
    mShown = 0;
    mPeriod = DrawPeriod();
    mTimer = 0.0f;
    if (mModels[0] != nullptr) {
        // The first model's placement moves to the effect and both models go to identity;
        // otherwise effect and model would each apply it. A placement stored in the second model
        // is dropped.
        SetLocationMatrix3D(mModels[0]->GetLocationMatrix3D());
        for (qmxgame::CStaticObject3D* model : mModels)
            if (model != nullptr)
                model->SetLocationMatrix3D(qmxmath::Mat4::Identity());
        UpdateTempMatrix();
    }
    Update(0.0f);
    return 0;
}

int CMorfing::Load(uint32_t flags) {
    if (mModels[0] != nullptr)
        return mModels[0]->Load(flags);
    return mModels[1] != nullptr ? mModels[1]->Load(flags) : 1;
}

int CMorfing::UnLoad(uint32_t flags) {
    if (mModels[0] != nullptr)
        return mModels[0]->UnLoad(flags);
    return mModels[1] != nullptr ? mModels[1]->UnLoad(flags) : 1;
}

int CMorfing::Render() {
    for (qmxgame::CStaticObject3D* model : mModels)
        if (model != nullptr)
            model->Render();
    return 0;
}

int CMorfing::Update(float dt, qmxgame::CMouseCursor* /*cursor*/) {
    mTimer += dt;
    qmxgame::CStaticObject3D* shown = mModels[mShown];
    qmxgame::CStaticObject3D* other = mModels[1 - mShown];
    if (mTimer > mPeriod) {
        // Time past the period is dropped, not carried over. The fade below nears these same
        // alphas as the period ends, so with small steps the swap shows no jump.
        mTimer = 0.0f;
        mShown = 1 - mShown;
        mPeriod = DrawPeriod();
        for (qmxgame::CStaticObject3D* model : mModels)
            if (model != nullptr)
                model->SetAlpha(0.0f);
        if (mModels[mShown] != nullptr)
            mModels[mShown]->SetAlpha(mMorfAlpha);
        return 0;
    }
    // w stays at 1 until kFadeTime before the end of the period, then falls to 0. With half of
    // kFadeTime left w is 0.5 and both models get half of mMorfAlpha; the two weights add up to 1
    // throughout.
    const float w = std::min(1.0f, (mPeriod - mTimer) / kFadeTime);
    if (shown != nullptr)
        shown->SetAlpha(mMorfAlpha * w);
    if (other != nullptr)
        other->SetAlpha(mMorfAlpha * (1.0f - w));
    return 0;
}

int CMorfing::Release() {
    // The loop takes each slot by reference, so the null lands in mModels and a second Release
    // deletes nothing.
    for (qmxgame::CStaticObject3D*& model : mModels) {
        delete model;
        model = nullptr;
    }
    return 0;
}

void CMorfing::SetAlpha(float alpha) {
    mMorfAlpha = alpha;
    // A step of no time applies the new value at once, at the current point of the fade.
    Update(0.0f);
}

void CMorfing::SetRender2D(int render2D) {
    CModelNamesEffect::SetRender2D(render2D);
    for (qmxgame::CStaticObject3D* model : mModels)
        if (model != nullptr)
            model->SetRender2D(render2D);
}

void CMorfing::UpdateTempMatrix() {
    CModelNamesEffect::UpdateTempMatrix();
    for (qmxgame::CStaticObject3D* model : mModels)
        if (model != nullptr)
            model->SetWorldMatrix3D(GetTempMatrix());
}

int CMorfing::LoadTransformForMesh() {
    // The effect back at rest and the models at their stored placement: the placement the
    // effect took over at load is not applied twice.
    CModelNamesEffect::LoadTransformForMesh();
    ResetPlacement();
    UpdateTempMatrix();
    for (qmxgame::CStaticObject3D* model : mModels)
        if (model != nullptr)
            model->LoadTransformForMesh();
    return 1;
}

void CMorfing::GetModelNames(std::vector<std::wstring>& names) {
    names.clear();
    for (const qmxgame::CStaticObject3D* model : mModels)
        if (model != nullptr)
            names.push_back(model->GetNameModel());
}
