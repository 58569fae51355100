/*
 * Runs a lightning effect: bolt models flash at random, fade out, and light up one shared glow
 * model. Load fills mElements in XML order with bolts and with glow markers that have no model.
 * Start or a State of 1 sets it running, Update picks strikes and lowers the alphas, and Render
 * draws what is still lit. While it runs, mObjectAlpha scales what the meshes get, so bolt.alpha
 * and mGlowAlpha stay plain fade values from 0 to 1. The models are owned here and freed in
 * Release.
 */
#include "Objects/MolniiElektr.h"

#include <algorithm>

#include "qmxcore/DebugLog.h"
#include "qmxcore/Mesh.h"
#include "qmxcore/Random.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxsound/SoundSystem.h"
#include "qmxxml/XmlUpper.h"

namespace molnii_elektr {

constexpr uint32_t kSceneModelFlags = 8;
constexpr int kEFail = static_cast<int>(0x80004005u);

void SetModelAlpha(qmxgame::CStaticObject3D* model, float alpha) {
    if (model != nullptr && model->GetMesh() != nullptr)
        model->GetMesh()->SetAlphaAll(alpha);
}

float NotNegative(float value) {
    return value < 0.0f ? 0.0f : value;
}

}  // namespace molnii_elektr

CMolniiElektr::CMolniiElektr(qmxgame::CGameCore* gameCore) : CModelNamesEffect(gameCore) {}

CMolniiElektr::~CMolniiElektr() {
    CMolniiElektr::Release();
}

qmxgame::CStaticObject3D* CMolniiElektr::LoadBoltModel(const std::wstring& file,
                                                       const std::wstring& name, uint32_t flags,
                                                       int extra) {
    // The caller owns the returned model. A failed load frees it here and gives null, so no
    // half-loaded model reaches mElements or mGlow.
    auto* model = new qmxgame::CStaticObject3D(mGameCore);
    if (model->LoadModel(file.c_str(), name.c_str(), flags | molnii_elektr::kSceneModelFlags,
                         extra) == 0) {
        delete model;
        return nullptr;
    }
    molnii_elektr::SetModelAlpha(model, 0.0f);
    return model;
}

int CMolniiElektr::Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
                        int extra) {
    // Release comes first because the attribute reads below use the current members as defaults:
    // after it a missing speed_unv gives 1 and a missing koef_rand 0.5, whatever an earlier load
    // had set. It also puts mObjectAlpha back to 1.
    Release();
    if (properties == nullptr) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, "Source/Objects/MolniiElektr", __LINE__,
                            L"Null xml element.");
        return molnii_elektr::kEFail;
    }
    const std::wstring file =
        qmxxml::GetAttributeText(properties, "NameFile", modelFile != nullptr ? modelFile : L"");
    mSpeedUnv =
        molnii_elektr::NotNegative(qmxxml::GetAttributeFloat(properties, "speed_unv", mSpeedUnv));
    mSpeedUnvZasv = molnii_elektr::NotNegative(
        qmxxml::GetAttributeFloat(properties, "speed_unv_zasv", mSpeedUnvZasv));
    mKoefRand =
        molnii_elektr::NotNegative(qmxxml::GetAttributeFloat(properties, "koef_rand", mKoefRand));
    // A negative State becomes 0; 1 starts the effect without a call to Start, and other values
    // leave it idle.
    mState = std::max(0, qmxxml::GetAttributeInt(properties, "State", mState));
    mNameSound = qmxxml::GetAttributeText(properties, "NameSound");
    for (const TiXmlElement* child = properties->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        const std::string tag = child->Value() != nullptr ? child->Value() : "";
        if (tag == "Molniya") {
            const std::wstring name = qmxxml::GetAttributeText(child, "NameModel");
            if (qmxgame::CStaticObject3D* model = LoadBoltModel(file, name, flags, extra))
                mElements.push_back(SMolniyaBolt{0, model, 0, 0.0f});
        } else if (tag == "Zasvet") {
            // The marker keeps the glow's place in the drawing order and is added even when no
            // glow model follows. Two markers share the one mGlow, so with a CountRender of 3 it
            // is drawn 3 times at each, 6 in all.
            mElements.push_back(SMolniyaBolt{1, nullptr, 0, 0.0f});
            if (!qmxxml::HasAttribute(child, "NameModel"))
                continue;
            // A later Zasvet with a NameModel replaces the glow, so the earlier model is freed
            // first; deleting null does nothing.
            delete mGlow;
            mGlow = LoadBoltModel(file, qmxxml::GetAttributeText(child, "NameModel"), flags, extra);
            if (mGlow == nullptr)
                continue;
            qmxcore::CRenderSystem* render =
                mGameCore != nullptr ? mGameCore->GetRenderSystem() : nullptr;
            if (qmxxml::HasAttribute(child, "Render") && render != nullptr &&
                mGlow->GetMesh() != nullptr) {
                const std::wstring seting = qmxxml::GetAttributeText(child, "Render");
                mGlow->GetMesh()->SetRenderSeting(0, render->GetRenderSetingID(seting.c_str()));
            }
            mCountRender = qmxxml::GetAttributeInt(child, "CountRender", mCountRender);
        }
    }
    return 0;
}

int CMolniiElektr::Load(uint32_t flags) {
    for (SMolniyaBolt& bolt : mElements)
        if (bolt.model != nullptr)
            bolt.model->Load(flags);
    if (mGlow != nullptr)
        mGlow->Load(flags);
    return 1;
}

int CMolniiElektr::UnLoad(uint32_t flags) {
    for (SMolniyaBolt& bolt : mElements)
        if (bolt.model != nullptr)
            bolt.model->UnLoad(flags);
    if (mGlow != nullptr)
        mGlow->UnLoad(flags);
    return 1;
}

int CMolniiElektr::LoadTransformForMesh() {
    for (SMolniyaBolt& bolt : mElements)
        if (bolt.model != nullptr)
            bolt.model->LoadTransformForMesh();
    if (mGlow != nullptr)
        mGlow->LoadTransformForMesh();
    return CModelNamesEffect::LoadTransformForMesh();
}

void CMolniiElektr::Darken() {
    for (SMolniyaBolt& bolt : mElements) {
        bolt.active = 0;
        bolt.alpha = 0.0f;
        molnii_elektr::SetModelAlpha(bolt.model, 0.0f);
    }
    molnii_elektr::SetModelAlpha(mGlow, 0.0f);
    mGlowActive = 0;
    mGlowAlpha = 0.0f;
}

void CMolniiElektr::Start(bool restart) {
    // Without restart, a call while already running leaves the fades alone; from any other state
    // everything is darkened first so that no old flash shows.
    if (restart || mState != 1)
        Darken();
    mState = 1;
}

int CMolniiElektr::Stop(int /*mode*/) {
    Darken();
    mState = 0;
    return 0;
}

int CMolniiElektr::Update(float dt, qmxgame::CMouseCursor* /*cursor*/) {
    if (mState != 1)
        return 0;
    qmxsound::CSoundSystem* sound = mGameCore != nullptr ? mGameCore->GetSoundSystem() : nullptr;
    bool fired = false;
    for (SMolniyaBolt& bolt : mElements) {
        if (bolt.glowMarker != 0)
            continue;
        const float r = static_cast<float>(qmxcore::Rand()) / 32767.0f;
        // The draw is made per bolt and per update, not per second, so more updates mean more
        // strikes. With mKoefRand at 0.5 a Rand of 24576 gives r = 0.75 and a strike, while 8192
        // gives 0.25 and none. A strike on a fading bolt takes it back to full.
        if (mKoefRand < r) {
            bolt.alpha = 1.0f;
            bolt.active = 1;
            molnii_elektr::SetModelAlpha(bolt.model, mObjectAlpha);
            fired = true;
            if (!mNameSound.empty() && sound != nullptr)
                sound->Play(mNameSound, 0.0f, 1);
        } else if (bolt.active != 0) {
            // Linear fade: from 1, with mSpeedUnv at 2 and dt at 0.1, the alpha drops to 0.8, and
            // the bolt is out after about five such steps.
            bolt.alpha -= dt * mSpeedUnv;
            if (bolt.alpha <= 0.0f) {
                bolt.active = 0;
                bolt.alpha = 0.0f;
            }
            molnii_elektr::SetModelAlpha(bolt.model, mObjectAlpha * bolt.alpha);
        }
    }
    if (mGlow != nullptr) {
        // One strike on any bolt relights the glow in full; without one it fades at its own speed,
        // mSpeedUnvZasv.
        if (fired) {
            mGlowActive = 1;
            mGlowAlpha = 1.0f;
            molnii_elektr::SetModelAlpha(mGlow, mObjectAlpha);
        } else if (mGlowActive != 0) {
            mGlowAlpha -= dt * mSpeedUnvZasv;
            if (mGlowAlpha <= 0.0f) {
                mGlowActive = 0;
                mGlowAlpha = 0.0f;
            }
            molnii_elektr::SetModelAlpha(mGlow, mObjectAlpha * mGlowAlpha);
        }
    }
    return 0;
}

int CMolniiElektr::Render() {
    if (mState != 1)
        return 0;
    for (SMolniyaBolt& bolt : mElements) {
        if (bolt.glowMarker == 0) {
            if (bolt.active != 0 && bolt.model != nullptr)
                bolt.model->Render();
        } else if (mGlow != nullptr && mGlowActive != 0) {
            for (int i = 0; i < mCountRender; ++i)
                mGlow->Render();
        }
    }
    return 0;
}

void CMolniiElektr::SetAlpha(float alpha) {
    mObjectAlpha = std::clamp(alpha, 0.0f, 1.0f);
    // clamp lets a NaN through, and every ordered comparison with NaN is false, so the negated
    // test turns it into 0.
    if (!(mObjectAlpha >= 0.0f))
        mObjectAlpha = 0.0f;
    // While idle only mObjectAlpha is kept; Update multiplies it in at the next strike.
    if (mState != 1)
        return;
    for (SMolniyaBolt& bolt : mElements)
        if (bolt.active != 0)
            molnii_elektr::SetModelAlpha(bolt.model, bolt.alpha * mObjectAlpha);
    if (mGlow != nullptr && mGlowActive != 0)
        molnii_elektr::SetModelAlpha(mGlow, mObjectAlpha * mGlowAlpha);
}

float CMolniiElektr::GetAlpha() const {
    return mObjectAlpha;
}

void CMolniiElektr::UpdateTempMatrix() {
    CModelNamesEffect::UpdateTempMatrix();
    for (SMolniyaBolt& bolt : mElements)
        if (bolt.model != nullptr)
            bolt.model->SetWorldMatrix3D(GetWorldMatrix3D());
    if (mGlow != nullptr)
        mGlow->SetWorldMatrix3D(GetWorldMatrix3D());
}

int CMolniiElektr::Release() {
    CModelNamesEffect::Release();
    // Markers hold a null model, which delete accepts. Clearing the list right after leaves no
    // pointer to a freed model for a second Release, such as the one from the destructor.
    for (SMolniyaBolt& bolt : mElements)
        delete bolt.model;
    mElements.clear();
    delete mGlow;
    mGlow = nullptr;
    mSpeedUnv = 1.0f;
    mSpeedUnvZasv = 1.0f;
    mGlowAlpha = 0.0f;
    mKoefRand = 0.5f;
    mGlowActive = 0;
    mCountRender = 1;
    mNameSound.clear();
    mState = 0;
    mObjectAlpha = 1.0f;
    return 0;
}

void CMolniiElektr::GetModelNames(std::vector<std::wstring>& names) {
    names.clear();
    for (const SMolniyaBolt& bolt : mElements)
        if (bolt.model != nullptr && bolt.model->GetMesh() != nullptr)
            names.push_back(bolt.model->GetMesh()->GetName());
    if (mGlow != nullptr && mGlow->GetMesh() != nullptr)
        names.push_back(mGlow->GetMesh()->GetName());
}
