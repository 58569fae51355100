#pragma once
// Scene effect "ANIM_MODEL_LOOP": up to 60 scene models drawn one at a time as a flip-book,
// forwards or backwards, with a random pause between passes. The models take the effect's
// placement: the first one's stored location becomes the effect's.
#include <array>
#include <string>
#include <vector>

#include "Objects/ModelNamesEffect.h"

namespace qmxgame {
class CStaticObject3D;
}

class CROAnimModelLoop : public CModelNamesEffect {
public:
    static constexpr int kMaxFrames = 60;
    static constexpr int kStatePaused = 0;
    static constexpr int kStatePlaying = 1;
    static constexpr int kStateStopped = 2;

    explicit CROAnimModelLoop(qmxgame::CGameCore* gameCore);
    ~CROAnimModelLoop() override;

    // Always 0: a frame whose model does not load stays empty.
    int Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
             int extra) override;
    int Load(uint32_t flags) override;
    using CModelNamesEffect::Load;
    int UnLoad(uint32_t flags) override;
    int Render() override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    int Release() override;
    void SetAlpha(float alpha) override;
    // Mode 1 stops, as does every mode of a loop that is not infinite; the phase returns to 0.
    int Stop(int mode) override;
    int Pause() override;
    void UpdateTempMatrix() override;
    int LoadTransformForMesh() override;
    void GetModelNames(std::vector<std::wstring>& names) override;

    // Plays on from where it stands; non-zero plays backwards.
    virtual int Play(int reverse);

    // The frame Render draws now, -1 for none (the pause).
    int GetCurrentFrame() const;
    int GetFrameCount() const { return mFrameCount; }
    float GetPhase() const { return mPhase; }
    float GetPause() const { return mPause; }
    int GetPlayState() const { return mPlayState; }
    int GetDirection() const { return mDirection; }
    qmxgame::CStaticObject3D* GetFrame(int index) const;

private:
    void DrawPause();

    std::array<qmxgame::CStaticObject3D*, kMaxFrames> mModels{};
    float mPause = 0.0f;
    float mPauseMin = 0.0f;
    float mPauseMax = 0.0f;
    int mFrameCount = 0;
    int mStopRender = 0;
    float mRate = 1.0f;
    float mPhase = 0.0f;
    float mAlpha = 1.0f;
    int mPlayState = kStatePlaying;
    int mDirection = 1;
    int mInfinite = 1;
    int mOverlay = 0;
    std::vector<std::wstring> mNames;
};
