/*
 * Makes a lamp mesh blink by changing its alpha in a cycle of four states: off, turning on, on and
 * turning off. Load reads the timings and alpha limits from XML. Update adds time, lets EndPhase
 * choose the next state, length and target alpha for each phase that has run out, then blends
 * between the two alpha ends. Apply writes the result to the mesh, multiplied by the alpha the
 * owner set.
 */
#include "Objects/Lampa.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Objects/EffectXml.h"
#include "qmxcore/Mesh.h"
#include "qmxcore/Random.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxxml/XmlUpper.h"

namespace lampa_effect {

constexpr const char* kSource = "Source/Objects/Lampa";

float Unit() {
    return static_cast<float>(qmxcore::Rand()) / static_cast<float>(qmxcore::kRandMax);
}

// Below 0 (or not a number) reads as 0.
float NotNegative(float value) {
    return value >= 0.0f ? value : 0.0f;
}

// A positive phase below the shortest counts as the shortest, so a long frame passes a
// bounded number of phases.
float Phase(float length) {
    // Zero passes through unchanged and means a phase that ends at once; the phase cap in Update
    // bounds those.
    return length > 0.0f && length < CLampa::kShortestPhase ? CLampa::kShortestPhase : length;
}

// MinTime/MaxTime of a transition: negative is 0; a given Max not above the Min is the Min,
// one above it sets the random flag.
void ReadTransition(const TiXmlElement* element, const char* minName, const char* maxName,
                    float& min, float& max, int& flag) {
    // With a Min of 2 and a Max of 5 the flag is set and EndPhase draws a length from 2 to 5. With
    // a Max of 1, max becomes 2 and the length is fixed.
    min = NotNegative(qmxxml::GetAttributeFloat(element, minName, min));
    if (!qmxxml::HasAttribute(element, maxName))
        return;
    max = NotNegative(qmxxml::GetAttributeFloat(element, maxName, max));
    if (max > min)
        flag = 1;
    else
        max = min;
}

}  // namespace lampa_effect

CLampa::CLampa(qmxgame::CGameCore* gameCore) : qmxgame::CBaseGeometryObject(gameCore) {}

CLampa::~CLampa() {
    CLampa::Release();
}

int CLampa::Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags, int extra) {
    Release();
    int failed = 0;
    // A null render system means the mesh could not be set up, and failed then holds the code to
    // return.
    qmxcore::CRenderSystem* render = LoadEffectMesh({mGameCore, properties, modelFile, flags, extra,
                                                     lampa_effect::kSource, L"Load lampa model."},
                                                    mMesh, failed);
    if (render == nullptr)
        return failed;
    mState = qmxxml::GetAttributeInt(properties, "TVisible", kOff);
    if (mState == 1)
        mState = kOn;
    // Any other value would leave the lamp without a state: it is off.
    if (mState < kOff || mState > kTurningOff)
        mState = kOff;
    // A negative phase would make the phase loop add time back for ever.
    mTimeVis = lampa_effect::NotNegative(qmxxml::GetAttributeFloat(properties, "TimeVis", 0.0f));
    mTimeUnVis =
        lampa_effect::NotNegative(qmxxml::GetAttributeFloat(properties, "TimeUnVis", 0.0f));
    mRandTVis = qmxxml::GetAttributeInt(properties, "fRandTVis", 0) != 0 ? 1 : 0;
    mRandTUnVis = qmxxml::GetAttributeInt(properties, "fRandTUnVis", 0) != 0 ? 1 : 0;
    mMinAlpha = qmxxml::GetAttributeFloat(properties, "MinAlpha", 0.0f);
    mMaxAlpha = qmxxml::GetAttributeFloat(properties, "MaxAlpha", 0.0f);
    mRandAlphaV = qmxxml::GetAttributeInt(properties, "fRandAlphaV", 0) != 0 ? 1 : 0;
    mRandAlphaUnV = qmxxml::GetAttributeInt(properties, "fRandAlphaUnV", 0) != 0 ? 1 : 0;
    // Gives the lamp a head start in its cycle, so lamps with equal timings can blink out of step.
    // A lamp that starts on with TimeVis 2 and TempTime 3 ends that phase in the first Update. A
    // negative value makes the first phase longer.
    mPhaseTimer = qmxxml::GetAttributeFloat(properties, "TempTime", 0.0f);
    if (!std::isfinite(mPhaseTimer))
        mPhaseTimer = 0.0f;
    lampa_effect::ReadTransition(properties, "MinTimeVis", "MaxTimeVis", mMinTimeVis, mMaxTimeVis,
                                 mRandTurnOn);
    lampa_effect::ReadTransition(properties, "MinTimeUnVis", "MaxTimeUnVis", mMinTimeUnVis,
                                 mMaxTimeUnVis, mRandTurnOff);
    mTimeAddAlpha =
        lampa_effect::NotNegative(qmxxml::GetAttributeFloat(properties, "TimeAddAlpha", 0.0f));
    mTimeSubAlpha =
        lampa_effect::NotNegative(qmxxml::GetAttributeFloat(properties, "TimeSubAlpha", 0.0f));
    if (qmxxml::HasAttribute(properties, "RenderName")) {
        const std::wstring seting = qmxxml::GetAttributeText(properties, "RenderName");
        mMesh->SetRenderSeting(0, render->GetRenderSetingID(seting.c_str()));
    }
    if (mState == kOn) {
        // The first phase lasts the full configured time; the random lengths apply only from the
        // first EndPhase on.
        mCurrent = mMaxAlpha;
        mPhaseDuration = lampa_effect::Phase(mTimeVis);
    } else {
        mCurrent = mMinAlpha;
        mPhaseDuration = lampa_effect::Phase(mTimeUnVis);
    }
    Apply();
    SetLocationMatrix3D(mMesh->GetTransform());
    return 0;
}

// The two factors stay apart so that blinking and the owner's fading do not overwrite each other:
// an owner alpha of 0.5 and a current alpha of 0.8 give 0.4.
void CLampa::Apply() {
    if (mMesh != nullptr)
        mMesh->SetAlphaAll(mLampAlpha * mCurrent);
}

// With the random flag the length lies between 0 and mTimeVis, and a new one is drawn for each
// phase.
float CLampa::OnLength() const {
    return lampa_effect::Phase(mRandTVis != 0 ? lampa_effect::Unit() * mTimeVis : mTimeVis);
}

float CLampa::OffLength() const {
    return lampa_effect::Phase(mRandTUnVis != 0 ? lampa_effect::Unit() * mTimeUnVis : mTimeUnVis);
}

// Moves to the next state, in one of two ways. With a transition time, the lamp passes through a
// turning state that blends over its whole length. Without one, it switches directly and may fade
// during the start of the new phase. The settings do not change between loads, so a lamp keeps to
// one way per direction.
void CLampa::EndPhase() {
    const float span = mMaxAlpha - mMinAlpha;
    switch (mState) {
        case kOff:
            // The flag counts as well, since a Min of 0 with a larger Max is still a transition.
            if (mMinTimeVis != 0.0f || mRandTurnOn != 0) {
                mState = kTurningOn;
                mAlphaFrom = mCurrent;
                // Random targets lie between the two limits: with alphas 0.2 and 1 and a draw of
                // 0.25, turning on aims at 1 - 0.8 * 0.25 = 0.8 and turning off at 0.2 + 0.2 =
                // 0.4.
                mAlphaTo = mRandAlphaV != 0 ? mMaxAlpha - span * lampa_effect::Unit() : mMaxAlpha;
                mPhaseDuration = lampa_effect::Phase(
                    mRandTurnOn != 0
                        ? mMinTimeVis + (mMaxTimeVis - mMinTimeVis) * lampa_effect::Unit()
                        : mMinTimeVis);
            } else {
                mState = kOn;
                mPhaseDuration = OnLength();
                // Saved before mCurrent jumps to the target, because the fade in Update starts
                // from this value.
                mAlphaFrom = mCurrent;
                mCurrent = mAlphaTo =
                    mRandAlphaV != 0 ? mMaxAlpha - span * lampa_effect::Unit() : mMaxAlpha;
                if (mTimeAddAlpha > 0.0f) {
                    // Capped at the phase length so that the fade can finish before the lamp
                    // switches again.
                    mFadeInDuration = std::min(mTimeAddAlpha, mPhaseDuration);
                    mFadeInTimer = 0.0f;
                }
            }
            break;
        case kTurningOn:
            // Lands exactly on the target, which the last blend may have stopped short of.
            mCurrent = mAlphaTo;
            mPhaseDuration = OnLength();
            mState = kOn;
            break;
        case kOn:
            if (mMinTimeUnVis != 0.0f || mRandTurnOff != 0) {
                mState = kTurningOff;
                mAlphaFrom = mCurrent;
                mAlphaTo = mRandAlphaUnV != 0 ? mMinAlpha + span * lampa_effect::Unit() : mMinAlpha;
                mPhaseDuration = lampa_effect::Phase(
                    mRandTurnOff != 0
                        ? mMinTimeUnVis + (mMaxTimeUnVis - mMinTimeUnVis) * lampa_effect::Unit()
                        : mMinTimeUnVis);
            } else {
                mState = kOff;
                mAlphaFrom = mCurrent;
                mPhaseDuration = OffLength();
                mCurrent = mAlphaTo =
                    mRandAlphaUnV != 0 ? mMinAlpha + span * lampa_effect::Unit() : mMinAlpha;
                if (mTimeSubAlpha > 0.0f) {
                    mFadeOutDuration = std::min(mTimeSubAlpha, mPhaseDuration);
                    mFadeOutTimer = 0.0f;
                }
            }
            break;
        case kTurningOff:
            mCurrent = mAlphaTo;
            mPhaseDuration = OffLength();
            mState = kOff;
            break;
        default:
            mState = kOff;
            break;
    }
    Apply();
}

int CLampa::Update(float dt, qmxgame::CMouseCursor* /*cursor*/) {
    // With both times at 0 the lamp does not blink and keeps the alpha that Load gave it.
    if (mTimeVis == 0.0f && mTimeUnVis == 0.0f)
        return 0;
    if (!std::isfinite(dt))
        return 0;
    mPhaseTimer += dt;
    mFadeInTimer += dt;
    mFadeOutTimer += dt;
    int phases = 0;
    // A long frame may end several phases, and the time left over carries on. A lamp that is on,
    // with 1 for on, 0.5 for off and no transitions, given 1.7, turns off with 0.7 left, turns on
    // with 0.2 left and stays there.
    while (mPhaseDuration <= mPhaseTimer) {
        if (++phases > kMaxPhasesPerUpdate) {
            // Past the cap the remaining whole phases are dropped and only the remainder is kept,
            // so the next frame does not have to catch up. The test avoids fmod by zero.
            mPhaseTimer = mPhaseDuration > 0.0f ? std::fmod(mPhaseTimer, mPhaseDuration) : 0.0f;
            break;
        }
        mPhaseTimer -= mPhaseDuration;
        EndPhase();
    }
    // Computes alpha afresh from both ends instead of adding steps, so no error builds up: from
    // 0.2 to 1 at x = 0.25 gives 0.4.
    const auto blend = [this](float x) {
        x = std::clamp(x, 0.0f, 1.0f);
        mCurrent = (1.0f - x) * mAlphaFrom + x * mAlphaTo;
    };
    switch (mState) {
        case kTurningOn:
        case kTurningOff:
            // A zero length can still stand here when the cap ended the loop, and it must not be
            // divided by.
            if (mPhaseDuration > 0.0f)
                blend(mPhaseTimer / mPhaseDuration);
            break;
        case kOn:
            // Above zero only when EndPhase switched on directly with a fade time. Once the fade
            // is over the ratio stays at 1 and holds the target.
            if (mFadeInDuration > 0.0f)
                blend(std::min(mFadeInTimer / mFadeInDuration, 1.0f));
            break;
        case kOff:
            if (mFadeOutDuration > 0.0f)
                blend(std::min(mFadeOutTimer / mFadeOutDuration, 1.0f));
            break;
        default:
            break;
    }
    Apply();
    return 0;
}

int CLampa::Render() {
    qmxcore::CRenderSystem* render = mGameCore != nullptr ? mGameCore->GetRenderSystem() : nullptr;
    if (render == nullptr || mMesh == nullptr)
        return 0;
    if (GetRender2D() != 0)
        render->SetTransform3DWorld2D(GetTempMatrix(), 1);
    else
        render->SetTransform(qmxcore::kTransformWorld, GetTempMatrix());
    render->RenderMesh(mMesh, 0, 1);
    return 0;
}

void CLampa::SetAlpha(float alpha) {
    mLampAlpha = alpha;
    Apply();
}

void CLampa::SetRender2D(int render2D) {
    // The mesh's smooth setting follows the 2D mode, so both change together.
    if (mMesh != nullptr)
        mMesh->SetAllSmooth(render2D);
    qmxgame::CBaseGeometryObject::SetRender2D(render2D);
}

int CLampa::LoadTransformForMesh() {
    qmxgame::CBaseGeometryObject::LoadTransformForMesh();
    if (mMesh != nullptr && mMesh->GetSubMeshCount() > 0)
        SetLocationMatrix3D(mMesh->GetTransform());
    return 0;
}

// The mesh comes from the Load that takes the XML, which leaves nothing to do here.
int CLampa::Load(uint32_t /*flags*/) {
    return 1;
}

int CLampa::UnLoad(uint32_t /*flags*/) {
    return 1;
}

// Besides freeing the mesh it puts the settings back to their defaults, and Load relies on that:
// ReadTransition falls back on the present values, and its flags are only ever set, not cleared.
// The owner's alpha returns to 1, so it has to be set again after a Load.
int CLampa::Release() {
    delete mMesh;
    mMesh = nullptr;
    mTimeVis = mTimeUnVis = mMinAlpha = mMaxAlpha = 0.0f;
    mRandTVis = mRandTUnVis = mRandAlphaV = mRandAlphaUnV = 0;
    mTimeAddAlpha = mTimeSubAlpha = 0.0f;
    mFadeInTimer = mFadeOutTimer = mFadeInDuration = mFadeOutDuration = 0.0f;
    mMinTimeVis = mMaxTimeVis = mMinTimeUnVis = mMaxTimeUnVis = 0.0f;
    mRandTurnOn = mRandTurnOff = 0;
    mAlphaFrom = mAlphaTo = 0.0f;
    mState = kOff;
    mPhaseDuration = mPhaseTimer = mCurrent = 0.0f;
    mLampAlpha = 1.0f;
    return qmxgame::CBaseGeometryObject::Release();
}
