/*
 * Plays stored animation clips on a model by turning the clip time into a pose and the pose into
 * the model's world matrix and alpha. LoadAnimation picks the model, and the Play methods start a
 * clip or queue it behind the running one. Update advances the time, calls the callbacks and moves
 * on to queued plays, while Render draws the pose last worked out. The clips belong to the game
 * core's store and are held here by pointer, so the store must keep them while they play.
 */
#include "qmxgame/ModelAnimation3D.h"

#include <algorithm>
#include <cmath>

#include "qmxcore/DebugLog.h"
#include "qmxcore/Mesh.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/ModelAnimationStore.h"
#include "qmxgame/StaticObject3D.h"

namespace qmxgame {

namespace {

constexpr const char* kModelAnimation3DSource = "qmxgame/ModelAnimation3D";

// GetCurrentClip returns a reference, so the empty name needs an object that outlives the call.
const std::wstring& EmptyName() {
    static const std::wstring empty;
    return empty;
}

// The angle is blended as a plain number, not by the shortest turn: halfway from 6 to 0 is 3.
SAnimationKey Mix(const SAnimationKey& a, const SAnimationKey& b, float t) {
    SAnimationKey out = b;
    out.position = qmxmath::Lerp(a.position, b.position, t);
    out.rotationY = a.rotationY + (b.rotationY - a.rotationY) * t;
    out.scale = a.scale + (b.scale - a.scale) * t;
    out.alpha = a.alpha + (b.alpha - a.alpha) * t;
    return out;
}

}  // namespace

CModelAnimation3D::CModelAnimation3D(CGameCore* gameCore) : CBaseGeometryObject(gameCore) {}

CModelAnimation3D::~CModelAnimation3D() = default;

// Returns 1 on success and 0 on failure. It sets up the model and resets the pose but starts no
// play. A clip without a model file is valid and leaves nothing to draw.
int CModelAnimation3D::LoadAnimation(const std::wstring& clip, uint32_t flags, int extra) {
    CModelAnimationStore* store = mGameCore ? mGameCore->GetModelAnimationStore() : nullptr;
    const SAnimationClip* found = store ? store->Find(clip) : nullptr;
    if (found == nullptr) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kModelAnimation3DSource, __LINE__,
                            L"LoadAnimation: no clip %s", clip.c_str());
        return 0;
    }
    // The old model goes before the new one is tried, so a failed model load leaves none.
    mModel.reset();
    if (!found->modelFile.empty()) {
        auto model = std::make_unique<CStaticObject3D>(mGameCore);
        if (model->LoadModel(found->modelFile.c_str(), found->modelName.c_str(), flags, extra) <=
            0) {
            qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kModelAnimation3DSource, __LINE__,
                                L"LoadAnimation: clip %s, model %s of %s", clip.c_str(),
                                found->modelName.c_str(), found->modelFile.c_str());
            return 0;
        }
        model->SetRender2D(mRender2D);
        mModel = std::move(model);
    }
    mLoaded = found;
    mPose = {};
    return 1;
}

// A play that has run out keeps its name here, because only Stop clears mCurrent.
const std::wstring& CModelAnimation3D::GetCurrentClip() const {
    return mCurrent.active && mCurrent.clip != nullptr ? mCurrent.clip->name : EmptyName();
}

// The four play methods differ only in the loop and blend flags they pass to Enqueue.
int CModelAnimation3D::Play(const std::wstring& clip, bool now, bool reverse, float start,
                            AnimationCallback onStart, AnimationCallback onEnd) {
    return Enqueue(clip, now, false, reverse, false, start, onStart, onEnd);
}

int CModelAnimation3D::PlayLoop(const std::wstring& clip, bool now, bool reverse, float start,
                                AnimationCallback onStart, AnimationCallback onEnd) {
    return Enqueue(clip, now, true, reverse, false, start, onStart, onEnd);
}

int CModelAnimation3D::PlayBlend(const std::wstring& clip, bool now, bool reverse, float start,
                                 AnimationCallback onStart, AnimationCallback onEnd) {
    return Enqueue(clip, now, false, reverse, true, start, onStart, onEnd);
}

int CModelAnimation3D::PlayBlendLoop(const std::wstring& clip, bool now, bool reverse, float start,
                                     AnimationCallback onStart, AnimationCallback onEnd) {
    return Enqueue(clip, now, true, reverse, true, start, onStart, onEnd);
}

int CModelAnimation3D::Enqueue(const std::wstring& clip, bool now, bool loop, bool reverse,
                               bool blend, float start, AnimationCallback onStart,
                               AnimationCallback onEnd) {
    SPlay play;
    // An empty name is accepted and gives a play of zero length with the default pose, which ends
    // at the next valid Update.
    if (!clip.empty()) {
        CModelAnimationStore* store = mGameCore ? mGameCore->GetModelAnimationStore() : nullptr;
        play.clip = store ? store->Find(clip) : nullptr;
        if (play.clip == nullptr) {
            qmxcore::LogMessage(qmxcore::ELogSeverity::Warning, kModelAnimation3DSource, __LINE__,
                                L"Play: no clip %s", clip.c_str());
            return 0;
        }
    }
    play.loop = loop;
    play.reverse = reverse;
    play.blend = blend;
    // The start counts in playing direction. In a reversed clip of 2 seconds, a start of 0.5 shows
    // the pose at 1.5.
    play.time = std::isfinite(start) ? std::max(start, 0.0f) : 0.0f;
    play.onStart = onStart;
    play.onEnd = onEnd;
    play.active = true;
    // Queueing makes sense only behind a running play; after an end or a stop nothing would take
    // the entry from the queue, so the play begins at once.
    if (now || !mCurrent.active || mState != kAnimationPlaying) {
        mQueue.clear();
        Begin(play);
    } else {
        mQueue.push_back(play);
    }
    return 1;
}

void CModelAnimation3D::Begin(SPlay play) {
    // The pose on show must be saved before UpdatePose overwrites it, as a blend starts from it.
    mBlendFrom = mPose;
    mBlendElapsed = 0.0f;
    mCurrent = play;
    mState = kAnimationPlaying;
    UpdatePose();
    // The callback comes last, so it already sees the new clip, state and pose.
    if (mCurrent.onStart != nullptr) {
        mCurrent.onStart(this);
    }
}

SAnimationKey CModelAnimation3D::ClipPose(const SPlay& play) const {
    if (play.clip == nullptr) {
        return {};
    }
    const float t = play.reverse ? play.clip->duration - play.time : play.time;
    return play.clip->Sample(t);
}

void CModelAnimation3D::UpdatePose() {
    const SAnimationKey target = ClipPose(mCurrent);
    // The blend weight grows from 0 to 1 over kAnimationBlendTime, while the target itself keeps
    // moving with the clip.
    if (mCurrent.blend && mBlendElapsed < kAnimationBlendTime) {
        mPose = Mix(mBlendFrom, target, mBlendElapsed / kAnimationBlendTime);
    } else {
        mPose = target;
    }
}

int CModelAnimation3D::Update(float dt, CMouseCursor* /*cursor*/) {
    if (mState != kAnimationPlaying || !std::isfinite(dt) || dt < 0.0f) {
        return 0;
    }
    mCurrent.time += dt;
    mBlendElapsed += dt;
    // A queued clip takes the time left over, so a chain keeps its pace.
    for (int guard = 0; guard < 64; ++guard) {
        const float duration = mCurrent.clip != nullptr ? mCurrent.clip->duration : 0.0f;
        if (mCurrent.time < duration) {
            break;
        }
        // A loop of positive length wraps and calls no onEnd: 2.3 in a clip of 2 seconds becomes
        // 0.3. A loop of zero length cannot wrap and ends like a single play.
        if (mCurrent.loop && duration > 0.0f) {
            mCurrent.time = std::fmod(mCurrent.time, duration);
            break;
        }
        // A clip of 1 second that has reached 1.2 passes 0.2 on to the next play.
        const float left = mCurrent.time - duration;
        mCurrent.time = duration;
        // Settles on the exact end pose before onEnd, which is also the pose a following blend
        // starts from.
        UpdatePose();
        if (mCurrent.onEnd != nullptr) {
            mCurrent.onEnd(this);
        }
        // The queue is checked after onEnd, so a play queued by the callback follows without a
        // gap.
        if (mQueue.empty()) {
            mState = kAnimationEnded;
            return 0;
        }
        SPlay next = mQueue.front();
        mQueue.pop_front();
        next.time += left;
        Begin(next);
    }
    UpdatePose();
    return 0;
}

// Drops the current play and the queue without calling onEnd.
int CModelAnimation3D::Stop(int /*mode*/) {
    mQueue.clear();
    mCurrent = {};
    mPose = {};
    mState = kAnimationStopped;
    return 0;
}

qmxmath::Mat4 CModelAnimation3D::PoseMatrix() const {
    const qmxmath::Mat4 offset = qmxmath::Mat4::Translation(mPose.position) * mTemp;
    if (mModel == nullptr) {
        return offset;
    }
    // The model turns and scales about its own placement, not the scene's origin: the
    // world handed to it undoes its location, applies the pose, and puts the location back.
    const qmxmath::Mat4 location = mModel->GetLocationMatrix3D();
    qmxmath::Mat4 undo;
    // A location without an inverse, such as one scaled to zero, leaves only the pose's position
    // and mTemp.
    if (!location.Inverse(undo)) {
        return offset;
    }
    // The factors apply from left to right, so scale and turn happen with the location undone, and
    // the pose's shift comes after it is restored.
    return undo * qmxmath::Mat4::Scaling(mPose.scale, mPose.scale, mPose.scale) *
           qmxmath::Mat4::RotationY(mPose.rotationY) * location * offset;
}

int CModelAnimation3D::Render() {
    if (!mVisible || mModel == nullptr) {
        return 0;
    }
    mModel->SetRender2D(mRender2D);
    mModel->SetWorldMatrix3D(PoseMatrix());
    // The two alphas multiply, so an object at 0.5 with a pose at 0.5 is drawn at 0.25.
    mModel->SetAlpha(mAlpha * mPose.alpha);
    return mModel->Render();
}

int CModelAnimation3D::RenderAsOverlay(float strength) {
    if (!mVisible || mModel == nullptr) {
        return 0;
    }
    mModel->SetRender2D(mRender2D);
    mModel->SetWorldMatrix3D(PoseMatrix());
    return mModel->RenderAsOverlay(strength * mPose.alpha);
}

void CModelAnimation3D::SetRenderSeting(int seting, int /*flag*/) {
    mSeting = seting;
}

void CModelAnimation3D::SetAllSmooth(int smooth) {
    if (mModel != nullptr && mModel->GetMesh() != nullptr) {
        mModel->GetMesh()->SetAllSmooth(smooth);
    }
}

qmxmath::AABBox3 CModelAnimation3D::GetAABBox() const {
    return mModel != nullptr ? mModel->GetAABBox(0) : qmxmath::AABBox3{};
}

int CModelAnimation3D::Release() {
    Stop(0);
    mModel.reset();
    mLoaded = nullptr;
    return 0;
}

}  // namespace qmxgame
