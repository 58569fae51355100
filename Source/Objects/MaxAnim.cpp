// The keyframe animation's playback: loading from the scene's effects file, the play modes,
// the pose of each frame on the target and the own model's vertices, and drawing.
#include "Objects/MaxAnim.h"

#include <algorithm>
#include <cmath>

#include "qmxcore/Mesh.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxmath/Mat4.h"
#include "qmxxml/XmlUpper.h"

namespace max_anim_play {

using qmxmath::Vec3;

// With weight 1 the first term is zero and the result is b itself; 2 and 6 at weight 0.25 give 3.
Vec3 LerpVec3(const Vec3& a, const Vec3& b, float w) {
    return a * (1.0f - w) + b * w;
}

float LerpFloat(float a, float b, float w) {
    return a * (1.0f - w) + b * w;
}

// Texture-transform flags: off, and two coordinates.
constexpr uint32_t kTextureTransformOff = 0;
constexpr uint32_t kTextureTransformCount2 = 2;

}  // namespace max_anim_play

using max_anim_play::kTextureTransformCount2;
using max_anim_play::kTextureTransformOff;
using max_anim_play::LerpFloat;
using max_anim_play::LerpVec3;
using qmxmath::Vec3;

CMaxAnim::CMaxAnim(qmxgame::CGameCore* gameCore)
    : qmxgame::CBaseGeometryObject(gameCore), mOwnModel(gameCore) {}

CMaxAnim::~CMaxAnim() {
    CMaxAnim::Release();
}

// The model loads before the animation because the vertex keys and the texture wrapping reach into
// its mesh. A model that does not load is no failure: the target stays null until SetModel
// supplies one. Failure is reported when an Anim element is present and its data cannot be read.
int CMaxAnim::Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags, int extra) {
    Release();
    if (mOwnModel.LoadInPlace(properties, modelFile, flags, extra, kModelFlags))
        mTarget = mOwnModel.Get();
    const TiXmlElement* anim =
        properties != nullptr ? qmxxml::FirstChildElementUpper(properties, "Anim") : nullptr;
    if (anim == nullptr)
        return 0;
    const std::wstring file = qmxxml::GetAttributeText(anim, "FileAnim");
    const std::wstring name = qmxxml::GetAttributeText(anim, "NameAnim");
    // Each attribute falls back to the member's present value, which Release has just set to its
    // default.
    mSpeed = qmxxml::GetAttributeFloat(anim, "Speed", mSpeed);
    mRotate = qmxxml::GetAttributeInt(anim, "Rotate", mRotate);
    mAlwaysVisible = qmxxml::GetAttributeInt(anim, "AlwaysVisible", mAlwaysVisible);
    mOverlayAlpha = qmxxml::GetAttributeFloat(anim, "OverlayAlpha", mOverlayAlpha);
    mOverlayWithNormal = qmxxml::GetAttributeInt(anim, "OverlayWithNormal", mOverlayWithNormal);
    if (LoadAnimation(file, name) == 0)
        return kLoadFailed;
    return 0;
}

int CMaxAnim::Load(uint32_t flags) {
    return mTarget != nullptr ? mTarget->Load(flags) : 1;
}

int CMaxAnim::UnLoad(uint32_t flags) {
    return mTarget != nullptr ? mTarget->UnLoad(flags) : 1;
}

// The target may point into mOwnModel, so the pointer is cleared before the model goes. A target
// handed over through SetModel is forgotten here, not released.
int CMaxAnim::Release() {
    mTarget = nullptr;
    mOwnModel.Release();
    ReleaseData();
    mEffectAlpha = 1.0f;
    mSampleAlpha = 1.0f;
    mCurrentU = 0.0f;
    mCurrentV = 0.0f;
    mTime = 0.0f;
    mCurrentPosition = {};
    mState = kStateStopped;
    mAlwaysVisible = 0;
    mOverlayWithNormal = 0;
    mOverlayAlpha = 0.0f;
    mSpeed = 1.0f;
    mRotate = 1;
    return 0;
}

int CMaxAnim::LoadTransformForMesh() {
    qmxgame::CBaseGeometryObject::LoadTransformForMesh();
    return mTarget != nullptr ? mTarget->LoadTransformForMesh() : 1;
}

// The caller's alpha is remembered apart from the keyed one, so the next pose can combine them
// again: 0.5 over a sample alpha of 0.8 hands the target 0.4.
void CMaxAnim::SetAlpha(float alpha) {
    qmxgame::CBaseGeometryObject::SetAlpha(alpha);
    mEffectAlpha = alpha;
    if (mTarget != nullptr)
        mTarget->SetAlpha(alpha * mSampleAlpha);
}

// The base call comes first, so the target receives mTemp as that call leaves it.
void CMaxAnim::UpdateTempMatrix() {
    qmxgame::CBaseGeometryObject::UpdateTempMatrix();
    if (mTarget != nullptr)
        mTarget->SetWorldMatrix3D(mTemp);
}

void CMaxAnim::SetRender2D(int render2D) {
    qmxgame::CBaseGeometryObject::SetRender2D(render2D);
    if (mTarget != nullptr)
        mTarget->SetRender2D(render2D);
}

// The object is borrowed. The own model stays loaded beside it and still takes the vertex poses
// and the overlay drawing.
void CMaxAnim::SetModel(qmxgame::CBaseGeometryObject* model) {
    // "Run" without an object to hand over leaves the target as it is.
    if (model == nullptr)
        return;
    mTarget = model;
    mTarget->SetRender2D(0);
}

// A kind outside 0 to 3 changes nothing, and the result is 0 all the same.
int CMaxAnim::PlayAnim(int kind) {
    switch (kind) {
        case 0:
            PlayOnce();
            break;
        case 1:
            PlayLoop();
            break;
        case 2:
            PlayAndHold();
            break;
        case 3:
            GoToEnd();
            break;
        default:
            break;
    }
    return 0;
}

// The state must be set before the zero-length Update, which ignores a stopped or held animation.
// That step puts the first pose on the target now instead of one frame later.
void CMaxAnim::PlayOnce() {
    mTime = 0.0f;
    mState = kStateOnce;
    Update(0.0f);
}

void CMaxAnim::PlayAndHold() {
    mTime = 0.0f;
    mState = kStatePlayAndHold;
    Update(0.0f);
}

void CMaxAnim::PlayLoop() {
    mTime = 0.0f;
    mState = kStateLoop;
    Update(0.0f);
}

// The state becomes hold even without samples, so Update leaves the object alone from here on.
void CMaxAnim::GoToEnd() {
    mTime = 0.0f;
    mState = kStateHold;
    if (mSamples.empty())
        return;
    const SMaxAnimSample& last = mSamples.back();
    if (mTarget != nullptr) {
        mTarget->SetPosition3D(last.position);
        mTarget->SetDirection3D(last.direction);
        mTarget->SetUp3D(last.up);
        mTarget->SetScale(last.scale);
        mTarget->SetAlpha(mEffectAlpha * last.alpha);
    }
    mSampleAlpha = last.alpha;
}

int CMaxAnim::StopAnim() {
    if (mAlwaysVisible != 0) {
        // The first pose, so the object stays in sight where it began.
        mState = kStateOnce;
        mTime = 0.0f;
        Update(0.0f);
    }
    mState = kStateStopped;
    return 0;
}

int CMaxAnim::Update(float dt, qmxgame::CMouseCursor* /*cursor*/) {
    if (mState == kStateStopped || mState == kStateHold)
        return 0;
    mTime += mSpeed * dt;
    if (!std::isfinite(mTime))
        mTime = 0.0f;
    if (mTime >= mDuration) {
        // Time goes back to 0 and the code runs on to ApplyPose, so a finished single play returns
        // the target to its first pose; Render then hides it unless mAlwaysVisible is set.
        if (mState == kStateOnce) {
            mState = kStateStopped;
            mTime = 0.0f;
        } else if (mState == kStatePlayAndHold) {
            // Returning here keeps ApplyPose from replacing the last sample's pose.
            GoToEnd();
            return 0;
        }
    }
    if (mState == kStateLoop && (mTime >= mDuration || mTime < 0.0f)) {
        // Whole durations at once: a tiny or empty loop cannot stall the frame.
        if (mDuration > 0.0f) {
            // The remainder keeps the sign of the time, so a backward loop needs one duration
            // added: with a duration of 2, time 5 becomes 1 and -0.5 becomes 1.5.
            mTime = std::fmod(mTime, mDuration);
            if (mTime < 0.0f)
                mTime += mDuration;
            // A tiny negative remainder can round up to the full duration when it is added; that
            // counts as the start.
            if (mTime >= mDuration)
                mTime = 0.0f;
        } else {
            mTime = 0.0f;
        }
    }
    if (mSamples.empty())
        return 0;
    ApplyPose(mTime);
    return 0;
}

// Blends the two samples around the given time. At 30 frames a second, 0.05 seconds gives position
// 1.499, so frames 1 and 2 are mixed at weight 0.5. The samples must not be empty, or the clamp
// below would have its bounds reversed; Update checks this first.
void CMaxAnim::ApplyPose(float time) {
    const int count = static_cast<int>(mSamples.size());
    const float rate = static_cast<float>(mFrameRate);
    // The 0.001 keeps a time of exactly n / rate on frame n - 1 with weight 1.
    const float position = std::clamp(rate * time - 0.001f, 0.0f, static_cast<float>(count - 1));
    const int frame = static_cast<int>(position);
    const int next = frame + 1 < count ? frame + 1 : frame;
    // The weight comes from the unshifted time, so the small offset above affects the choice of
    // frame but not the blend.
    const float weight = std::clamp(rate * (time - static_cast<float>(frame) / rate), 0.0f, 1.0f);
    const SMaxAnimSample& a = mSamples[static_cast<size_t>(frame)];
    const SMaxAnimSample& b = mSamples[static_cast<size_t>(next)];

    mCurrentPosition = LerpVec3(a.position, b.position, weight);
    mCurrentU = LerpFloat(a.u, b.u, weight);
    mCurrentV = LerpFloat(a.v, b.v, weight);
    if (mTarget != nullptr) {
        mTarget->SetPosition3D(mCurrentPosition);
        // With mRotate at 0 the target keeps whatever orientation it already has.
        if (mRotate != 0) {
            mTarget->SetDirection3D(LerpVec3(a.direction, b.direction, weight));
            mTarget->SetUp3D(LerpVec3(a.up, b.up, weight));
        }
        mTarget->SetScale(LerpVec3(a.scale, b.scale, weight));
        const float alpha = LerpFloat(a.alpha, b.alpha, weight);
        mTarget->SetAlpha(mEffectAlpha * alpha);
        mSampleAlpha = alpha;
    }
    if (!a.vertices.empty())
        ApplySampleVertices(frame, next, weight);
    if (mTarget != nullptr)
        mTarget->SetRender2D(0);
}

// Writes blended positions into the first part of the own model, whichever object is the target.
// Colours and texture coordinates stay as they are.
void CMaxAnim::ApplySampleVertices(int frame, int next, float weight) {
    qmxgame::CStaticObject3D* model = mOwnModel.Get();
    qmxcore::CMesh* mesh = model != nullptr ? model->GetMesh() : nullptr;
    qmxcore::CSubMesh* part = mesh != nullptr ? mesh->GetSubMesh(0) : nullptr;
    if (part == nullptr)
        return;
    const std::vector<Vec3>& from = mSamples[static_cast<size_t>(frame)].vertices;
    const std::vector<Vec3>& nextVertices = mSamples[static_cast<size_t>(next)].vertices;
    // If the two samples differ in vertex count, the first is blended with itself, which holds its
    // shape and avoids reading past the shorter list.
    const std::vector<Vec3>& to = nextVertices.size() == from.size() ? nextVertices : from;
    std::vector<qmxcore::SVertexXYZDiffuseTex1>& vertices = part->GetVertices();
    // Loaded data was matched to the part; this only guards a part changed since.
    if (vertices.size() != from.size())
        return;
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vec3 p = LerpVec3(from[i], to[i], weight);
        vertices[i].x = p.x;
        vertices[i].y = p.y;
        vertices[i].z = p.z;
    }
    part->Changed();
}

int CMaxAnim::Render() {
    if (mState == kStateStopped && mAlwaysVisible == 0)
        return 0;
    qmxcore::CRenderSystem* render = mGameCore ? mGameCore->GetRenderSystem() : nullptr;
    const bool scroll = mHasUV != 0 && render != nullptr;
    // The keyed texture offset is set on stage 0 before drawing and undone at the end, so objects
    // drawn later are not shifted.
    if (scroll) {
        qmxmath::Mat4 offset = qmxmath::Mat4::Identity();
        offset(2, 0) = mCurrentU;
        offset(2, 1) = mCurrentV;
        render->SetTransform(qmxcore::kTransformTexture0, offset);
        render->SetTextureStageState(0, qmxcore::kTssTextureTransformFlags,
                                     kTextureTransformCount2);
    }
    // Above the threshold the own model is drawn as an overlay, after the target's normal pass if
    // that was asked for. Its strength is a product: sample alpha 0.8, effect alpha 0.5 and
    // overlay alpha 0.5 give 0.2.
    if (mOverlayAlpha > 0.01f) {
        if (mOverlayWithNormal != 0 && mTarget != nullptr)
            mTarget->Render();
        if (qmxgame::CStaticObject3D* model = mOwnModel.Get())
            model->RenderAsOverlay(mSampleAlpha * mEffectAlpha * mOverlayAlpha);
    } else if (mTarget != nullptr) {
        mTarget->Render();
    }
    if (scroll) {
        render->SetTransform(qmxcore::kTransformTexture0, qmxmath::Mat4::Identity());
        render->SetTextureStageState(0, qmxcore::kTssTextureTransformFlags, kTextureTransformOff);
    }
    return 0;
}

// Follows the same visibility rule as Render, but draws the own model and not a target set from
// outside.
int CMaxAnim::RenderTruncateTexture() {
    if (mState == kStateStopped && mAlwaysVisible == 0)
        return 0;
    if (qmxgame::CStaticObject3D* model = mOwnModel.Get())
        model->RenderTruncateTexture();
    return 0;
}
