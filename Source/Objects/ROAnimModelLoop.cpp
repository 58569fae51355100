/*
 * Plays a looping animation by keeping one static model per frame and drawing the one that the
 * phase selects. Load reads the timing and the models from XML, Update advances mPhase, and Render
 * asks GetCurrentFrame which model to show. A forward pass runs the phase from 0 to 1 and a
 * backward pass from 0 to -1; beyond that it keeps moving through a pause before wrapping. The
 * frames have no placement of their own and receive the effect's matrix through UpdateTempMatrix.
 */
#include "Objects/ROAnimModelLoop.h"

#include <cmath>
#include <cstdio>

#include "qmxcore/Mesh.h"
#include "qmxcore/Random.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxmath/Mat4.h"
#include "qmxxml/XmlUpper.h"

namespace ro_anim_model_loop {

constexpr uint32_t kSceneModelFlags = 8;

float Unit() {
    return static_cast<float>(qmxcore::Rand()) / 32767.0f;
}

// The fractional part of a non-negative value; anything else (a NaN, an infinity) gives 0.
float Fraction(float value) {
    if (!std::isfinite(value))
        return 0.0f;
    return value - std::floor(value);
}

}  // namespace ro_anim_model_loop

CROAnimModelLoop::CROAnimModelLoop(qmxgame::CGameCore* gameCore) : CModelNamesEffect(gameCore) {}

CROAnimModelLoop::~CROAnimModelLoop() {
    CROAnimModelLoop::Release();
}

// Picks the next pause between the two limits, in phase units. Backward playback makes the limits
// negative, hence the test on both sides of 0. With an upper limit near 0 the fixed pause from
// Load stays in force.
void CROAnimModelLoop::DrawPause() {
    if (mPauseMax > 0.1f || mPauseMax < -0.1f)
        mPause = mPauseMin + ro_anim_model_loop::Unit() * (mPauseMax - mPauseMin);
}

int CROAnimModelLoop::Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
                           int extra) {
    // Besides freeing old frames this restores the defaults, some of which Load relies on: without
    // CountKadrSek the rate stays 1, one pass per second.
    Release();
    if (properties == nullptr)
        return 0;
    const std::wstring name = qmxxml::GetAttributeText(properties, "NameModel");
    const std::wstring file =
        qmxxml::GetAttributeText(properties, "FileModel", modelFile != nullptr ? modelFile : L"");
    mFrameCount = qmxxml::GetAttributeInt(properties, "CountKadr", 0);
    // The count is bounded because it becomes the index range of mModels.
    if (mFrameCount > kMaxFrames)
        mFrameCount = kMaxFrames;
    if (mFrameCount < 0)
        mFrameCount = 0;
    // Turns frames per second into passes per second: 24 with 12 frames gives 2.
    if (qmxxml::HasAttribute(properties, "CountKadrSek") && mFrameCount > 0)
        mRate = qmxxml::GetAttributeFloat(properties, "CountKadrSek", 0.0f) /
                static_cast<float>(mFrameCount);
    // A rate that is no number would carry the phase out of every frame.
    if (!std::isfinite(mRate) || mRate < 0.0f)
        mRate = 0.0f;
    mDirection = qmxxml::GetAttributeInt(properties, "Napr", 1) < 0 ? -1 : 1;
    mPlayState = qmxxml::GetAttributeInt(properties, "Play", kStatePlaying);
    mInfinite = qmxxml::GetAttributeInt(properties, "Infinity", 1);
    // An effect that is not infinite starts stopped whatever Play says, and waits for a call to
    // Play().
    if (mInfinite == 0)
        mPlayState = kStateStopped;
    mOverlay = qmxxml::GetAttributeInt(properties, "Overlay", 0);
    // Converts seconds to signed phase: at rate 2 played backwards, a TimeStop of 1.5 becomes -3.
    const float phaseUnits = mRate * static_cast<float>(mDirection);
    mPause = qmxxml::GetAttributeFloat(properties, "TimeStop", 0.0f) * phaseUnits;
    mPauseMin = qmxxml::GetAttributeFloat(properties, "TimeStop1", 0.0f) * phaseUnits;
    mPauseMax = qmxxml::GetAttributeFloat(properties, "TimeStop2", 0.0f) * phaseUnits;
    mAlpha = qmxxml::GetAttributeFloat(properties, "Alpha", 1.0f);
    mStopRender = qmxxml::GetAttributeInt(properties, "StopRender", 0);
    DrawPause();
    mPhase = 0.0f;

    for (int i = 0; i < mFrameCount && !name.empty(); ++i) {
        std::wstring frameName = name;
        // Several frames are numbered from 01, so a name "a" with three frames looks up a01, a02
        // and a03; a single frame uses the name unchanged.
        if (mFrameCount > 1) {
            wchar_t number[16];
            std::swprintf(number, 16, L"%.2d", i + 1);
            frameName += number;
        }
        auto* model = new qmxgame::CStaticObject3D(mGameCore);
        if (model->LoadModel(file.c_str(), frameName.c_str(),
                             flags | ro_anim_model_loop::kSceneModelFlags, extra) == 0) {
            // A frame that fails to load leaves its slot null, and Render shows nothing for its
            // share of the pass. mNames skips it, so positions in mNames can differ from frame
            // indices.
            delete model;
            continue;
        }
        model->SetRender2D(0);
        if (qmxcore::CMesh* mesh = model->GetMesh())
            mesh->SetAllSmooth(0);
        mModels[static_cast<size_t>(i)] = model;
        mNames.push_back(frameName);
    }
    // The first frame's place is the effect's; the frames follow its matrix.
    if (mModels[0] != nullptr) {
        SetLocationMatrix3D(mModels[0]->GetLocationMatrix3D());
        for (qmxgame::CStaticObject3D* model : mModels)
            if (model != nullptr)
                model->SetLocationMatrix3D(qmxmath::Mat4::Identity());
        // Passes the placement just taken over on to the frames as their world matrix.
        UpdateTempMatrix();
    }
    return 0;
}

int CROAnimModelLoop::Load(uint32_t flags) {
    for (qmxgame::CStaticObject3D* model : mModels)
        if (model != nullptr)
            model->Load(flags);
    return 1;
}

int CROAnimModelLoop::UnLoad(uint32_t flags) {
    for (qmxgame::CStaticObject3D* model : mModels)
        if (model != nullptr)
            model->UnLoad(flags);
    return 1;
}

int CROAnimModelLoop::GetCurrentFrame() const {
    if (mFrameCount <= 0)
        return -1;
    // The phase is past the end of the pass, so this is the pause. It hides the model unless
    // mStopRender is set, in which case the clamp below holds the final frame of the pass.
    if ((mPhase > 1.0f || mPhase < -1.0f) && mStopRender == 0)
        return -1;
    const float phase = std::fmax(-1.0f, std::fmin(1.0f, mPhase));
    // Slightly less than the count, so that a position of exactly 1 falls in the last frame and
    // not one past it.
    const float span = static_cast<float>(mFrameCount) - 0.001f;
    // A phase on the other side of 0 (after a change of direction) is read as the same point
    // of the pass, so the index stays within the frames.
    float position = mDirection == -1 ? phase + 1.0f : phase;
    if (position < 0.0f)
        position += 1.0f;
    if (position > 1.0f)
        position -= 1.0f;
    int index = static_cast<int>(span * position);
    if (index < 0)
        index = 0;
    if (index >= mFrameCount)
        index = mFrameCount - 1;
    return index;
}

int CROAnimModelLoop::Render() {
    const int index = GetCurrentFrame();
    if (index < 0)
        return 0;
    qmxgame::CStaticObject3D* model = mModels[static_cast<size_t>(index)];
    if (model == nullptr)
        return 0;
    if (mOverlay == 0) {
        model->Render();
        return 0;
    }
    // The Alpha attribute counts only for overlay drawing; the plain path above does not use it.
    const float alpha = GetAlpha() * mAlpha;
    for (int pass = 0; pass < 2; ++pass)
        model->RenderAsOverlay(alpha);
    return 0;
}

int CROAnimModelLoop::Update(float dt, qmxgame::CMouseCursor* /*cursor*/) {
    if (mPlayState != kStatePlaying || mFrameCount <= 0)
        return 0;
    mPhase += mRate * dt * static_cast<float>(mDirection);
    if (!std::isfinite(mPhase))
        mPhase = 0.0f;
    if (mDirection == 1 && mPhase > mPause + 1.0f) {
        // Carries the overshoot into the next pass: with a pause of 0.5, phase 1.6 becomes 0.1.
        // The old pause is needed here, so DrawPause comes after.
        mPhase = ro_anim_model_loop::Fraction(mPhase - mPause);
        DrawPause();
    } else if (mDirection == -1 && mPhase < mPause - 1.0f) {
        // Mirror image of the forward case: pause -0.5 and phase -1.6 give -0.1.
        mPhase = -ro_anim_model_loop::Fraction(mPause - mPhase);
        DrawPause();
    }
    return 0;
}

// Deletes the frames, which this object owns, so pointers obtained from GetFrame end here.
int CROAnimModelLoop::Release() {
    for (qmxgame::CStaticObject3D*& model : mModels) {
        delete model;
        model = nullptr;
    }
    mNames.clear();
    mPause = mPauseMin = mPauseMax = 0.0f;
    mFrameCount = 0;
    mStopRender = 0;
    mRate = 1.0f;
    mPhase = 0.0f;
    mAlpha = 1.0f;
    mPlayState = kStatePlaying;
    mDirection = 1;
    mInfinite = 1;
    mOverlay = 0;
    return 0;
}

void CROAnimModelLoop::SetAlpha(float alpha) {
    CModelNamesEffect::SetAlpha(alpha);
    for (qmxgame::CStaticObject3D* model : mModels)
        if (model != nullptr && model->GetMesh() != nullptr)
            model->GetMesh()->SetAlphaAll(alpha);
}

// Always rewinds, but halts only for mode 1 or an effect that is not infinite; otherwise a playing
// loop carries on from the start.
int CROAnimModelLoop::Stop(int mode) {
    if (mode == 1 || mInfinite == 0)
        mPlayState = kStateStopped;
    mPhase = 0.0f;
    return 0;
}

int CROAnimModelLoop::Pause() {
    mPlayState = kStatePaused;
    return 0;
}

// Keeps the phase, so playback resumes where Pause left it. After a reversal the phase can have
// the sign of the other direction, which GetCurrentFrame allows for.
int CROAnimModelLoop::Play(int reverse) {
    mPlayState = kStatePlaying;
    mDirection = reverse != 0 ? -1 : 1;
    return 0;
}

void CROAnimModelLoop::UpdateTempMatrix() {
    CModelNamesEffect::UpdateTempMatrix();
    for (qmxgame::CStaticObject3D* model : mModels)
        if (model != nullptr)
            model->SetWorldMatrix3D(GetTempMatrix());
}

int CROAnimModelLoop::LoadTransformForMesh() {
    for (qmxgame::CStaticObject3D* model : mModels)
        if (model != nullptr)
            model->SetLocationMatrix3D(qmxmath::Mat4::Identity());
    if (qmxgame::CStaticObject3D* first = mModels[0]) {
        first->LoadTransformForMesh();
        SetLocationMatrix3D(first->GetLocationMatrix3D());
        // The transform now belongs to the effect; leaving it on the first frame as well would
        // apply it twice.
        first->SetLocationMatrix3D(qmxmath::Mat4::Identity());
    }
    return 1;
}

void CROAnimModelLoop::GetModelNames(std::vector<std::wstring>& names) {
    names = mNames;
}

// Returns null for an index out of range and for a frame that is not loaded.
qmxgame::CStaticObject3D* CROAnimModelLoop::GetFrame(int index) const {
    return index >= 0 && index < kMaxFrames ? mModels[static_cast<size_t>(index)] : nullptr;
}
