#pragma once
// Scene effect "FRAME_ANIM": a flip-book whose pages are whole models. A play position between
// 0 and 1 picks the one frame drawn; the scene's commands play it forwards, backwards, in a loop
// or back and forth and stop it at either end. The effect draws its frames itself and names
// them, so the scene's records of the same names draw nothing.
#include <string>
#include <vector>

#include "Objects/ModelNamesEffect.h"
#include "qmxmath/Vec3.h"

namespace qmxcore {
class CTexture;
}

namespace qmxgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qmxgame

class CSimpleFrameAnim : public CModelNamesEffect {
public:
    static constexpr int kStateStopped = 0;
    static constexpr int kStateForward = 1;
    static constexpr int kStateBackward = 2;
    static constexpr int kStateLoop = 3;
    static constexpr int kStateUpDown = 4;
    // NumOfFrames drives that many model loads; more than this is cut (logged).
    static constexpr int kMaxTemplateFrames = 999;

    explicit CSimpleFrameAnim(qmxgame::CGameCore* gameCore);
    ~CSimpleFrameAnim() override;

    // Always 0: frames that do not load are skipped, and no frames draw nothing.
    int Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
             int extra) override;
    // Every frame's resources; 1.
    int Load(uint32_t flags) override;
    using CModelNamesEffect::Load;
    int UnLoad(uint32_t flags) override;
    int Render() override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    int Release() override;
    void SetAlpha(float alpha) override;
    // Back to position 0 in the start state (stopped when there is none).
    int Stop(int mode) override;
    void UpdateTempMatrix() override;

    // Placement goes to the frames themselves (and positions to the hit frames).
    void SetPosition3D(const qmxmath::Vec3& position) override;
    void SetPositionX3D(float x) override;
    void SetDirection3D(const qmxmath::Vec3& direction) override;
    void SetUp3D(const qmxmath::Vec3& up) override;
    void SetScale(const qmxmath::Vec3& scale) override;
    qmxmath::Vec3 GetPosition3D() const override;
    qmxmath::Vec3 GetScale() const override;

    virtual int GetState() const { return mState; }
    virtual int Play();
    virtual int PlayLoop();
    virtual int PlayFromStart();
    virtual int PlayBackFromEnd();
    virtual int PlayLoopNow();
    virtual int PlayLoopUpDown();
    // 1 stops at the end, 2 at the start, anything else where it is.
    virtual int StopAnim(int mode);
    virtual int StopAtStart();
    virtual int StopAtEnd();
    virtual void SetFrameScale(float factor);
    virtual void SetFactorSpeed(float factor) { mSpeedFactor = factor; }
    // 1 when the current frame's hit frame holds the point seen along Y.
    virtual int HitTest(const qmxmath::Vec3& point);
    void GetModelNames(std::vector<std::wstring>& names) override;
    // An <Animation> file with <Frames> and <hitFrames>; false (logged) when it cannot be read.
    virtual bool LoadAnimationFile(const std::wstring& file);
    virtual void LoadFrames(const TiXmlElement* frames);
    virtual void ReleaseFrames();

    int GetStartState() const { return mStartState; }
    float GetOverlay() const { return mOverlay; }
    float GetPlayPosition() const { return mPlayPosition; }
    float GetSpeedFactor() const { return mSpeedFactor; }
    int GetFrameIndex() const { return mFrameIndex; }
    int GetUpDown() const { return mUpDown; }
    const std::vector<qmxgame::CStaticObject3D*>& GetFrames() const { return mFrames; }
    const std::vector<qmxgame::CTriangleObject3D*>& GetHitFrames() const { return mHitFrames; }

private:
    void LoadHitFrames(const TiXmlElement* hitFrames);
    // Adds a loaded frame; its pictures become the shared frame-animation textures.
    void AddFrame(qmxgame::CStaticObject3D* frame, const qmxmath::Vec3& baseScale);

    int mState = kStateStopped;
    int mStartState = -1;
    float mOverlay = 0.0f;
    std::vector<qmxgame::CStaticObject3D*> mFrames;
    std::vector<qmxgame::CTriangleObject3D*> mHitFrames;
    std::vector<qmxmath::Vec3> mBaseScales;
    // One entry per use of a shared texture by a frame.
    std::vector<qmxcore::CTexture*> mSharedTextures;
    float mPlayPosition = 0.0f;
    float mSpeedFactor = 0.66f;
    int mUpDown = 1;
    int mFrameIndex = 0;
    qmxmath::Vec3 mPreviousFramePosition;
    qmxmath::Vec3 mCurrentFramePosition;
};
