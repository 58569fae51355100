#pragma once
// A model played through animation clips of the game core's store. Clips play now or
// queue after the current one; an empty clip name is the rest pose, so a clip played once
// and followed by it ends with the model at rest. IsState reads 2 once the last clip ended.
#include <deque>
#include <memory>
#include <string>

#include "qmxgame/BaseGeometryObject.h"
#include "qmxgame/ModelAnimationData.h"
#include "qmxmath/AABBox3.h"

namespace qmxgame {

class CStaticObject3D;
class CModelAnimation3D;

using AnimationCallback = void (*)(CModelAnimation3D* animation);

// IsState values.
constexpr int kAnimationStopped = 0;
constexpr int kAnimationPlaying = 1;
constexpr int kAnimationEnded = 2;

// Seconds over which PlayBlend goes from the current pose into the clip.
constexpr float kAnimationBlendTime = 0.3f;

class CModelAnimation3D : public CBaseGeometryObject {
public:
    explicit CModelAnimation3D(CGameCore* gameCore);
    ~CModelAnimation3D() override;

    // The clip from the store and its model (flags and extra go to LoadModel). 1, or 0 when
    // the store has no such clip or its model cannot be loaded.
    int LoadAnimation(const std::wstring& clip, uint32_t flags, int extra);

    // (clip, now: true replaces what plays and empties the queue, false queues after it;
    //  reverse: runs the clip backwards; start: seconds into the clip; callbacks when the
    //  clip starts and ends). 1, or 0 for a clip the store does not know.
    int Play(const std::wstring& clip, bool now = true, bool reverse = false, float start = 0.0f,
             AnimationCallback onStart = nullptr, AnimationCallback onEnd = nullptr);
    int PlayLoop(const std::wstring& clip, bool now = true, bool reverse = false,
                 float start = 0.0f, AnimationCallback onStart = nullptr,
                 AnimationCallback onEnd = nullptr);
    // The same, moving from the current pose into the clip over kAnimationBlendTime.
    int PlayBlend(const std::wstring& clip, bool now = true, bool reverse = false,
                  float start = 0.0f, AnimationCallback onStart = nullptr,
                  AnimationCallback onEnd = nullptr);
    int PlayBlendLoop(const std::wstring& clip, bool now = true, bool reverse = false,
                      float start = 0.0f, AnimationCallback onStart = nullptr,
                      AnimationCallback onEnd = nullptr);
    int Stop(int mode) override;
    int IsState() const { return mState; }

    int Update(float dt, CMouseCursor* cursor = nullptr) override;
    int Render() override;
    int RenderAsOverlay(float strength);
    void SetRenderSeting(int seting, int flag);
    void SetAllSmooth(int smooth);
    int Release() override;

    // The pose drawn now (offset, turn, scale, alpha) and the clip playing (empty at rest).
    const SAnimationKey& GetPose() const { return mPose; }
    const std::wstring& GetCurrentClip() const;
    float GetClipTime() const { return mCurrent.time; }
    qmxmath::AABBox3 GetAABBox() const;
    CStaticObject3D* GetModel() const { return mModel.get(); }

private:
    struct SPlay {
        const SAnimationClip* clip = nullptr;  // null: the rest pose
        bool loop = false;
        bool reverse = false;
        bool blend = false;
        float time = 0.0f;
        AnimationCallback onStart = nullptr;
        AnimationCallback onEnd = nullptr;
        bool active = false;
    };

    int Enqueue(const std::wstring& clip, bool now, bool loop, bool reverse, bool blend,
                float start, AnimationCallback onStart, AnimationCallback onEnd);
    void Begin(SPlay play);
    SAnimationKey ClipPose(const SPlay& play) const;
    void UpdatePose();
    qmxmath::Mat4 PoseMatrix() const;

    std::unique_ptr<CStaticObject3D> mModel;
    const SAnimationClip* mLoaded = nullptr;
    SPlay mCurrent;
    std::deque<SPlay> mQueue;
    SAnimationKey mPose;
    SAnimationKey mBlendFrom;
    float mBlendElapsed = 0.0f;
    int mState = kAnimationStopped;
    int mSeting = -1;
};

}  // namespace qmxgame
