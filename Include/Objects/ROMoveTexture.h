#pragma once
// Scene effect "MOVE_TEXTURE": scrolls a scene model's texture (flowing water, drifting mist),
// drawn normally or as overlay passes. It holds the model (take-over form); clamping is off
// so the shifted texture repeats.
#include "Objects/ModelHolderEffect.h"

class CROMoveTexture : public CModelHolderEffect {
public:
    static constexpr int kStatePaused = 0;
    static constexpr int kStatePlaying = 1;
    static constexpr int kStateStopped = 2;
    // Every pass is a draw of the model each frame; more than this is cut (logged).
    static constexpr int kMaxOverlayPasses = 16;

    explicit CROMoveTexture(qmxgame::CGameCore* gameCore);
    ~CROMoveTexture() override = default;

    // Always 0: a model that does not load leaves an effect that draws nothing.
    int Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
             int extra) override;
    using CModelHolderEffect::Load;
    int Render() override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    void SetAlpha(float alpha) override;
    // Mode 1 stops, as does every mode of a scroll that is not infinite; the offsets stay.
    int Stop(int mode) override;
    int Pause() override;

    // Restarts from offset 0; non-zero scrolls backwards.
    virtual int Play(int reverse);

    float GetOffsetU() const { return mOffsetU; }
    float GetOffsetV() const { return mOffsetV; }
    int GetPlayState() const { return mPlayState; }
    int GetDirection() const { return mDirection; }
    int GetOverlayPasses() const { return mOverlayPasses; }

private:
    float mSpeedU = 0.0f;
    float mSpeedV = 0.0f;
    float mStartU = 0.0f;
    float mStartV = 0.0f;
    float mOffsetU = 0.0f;
    float mOffsetV = 0.0f;
    float mEffectAlpha = 1.0f;
    int mInfinite = 1;
    int mOverlayPasses = 0;
    int mPlayState = kStatePlaying;
    int mDirection = 1;
};
