#pragma once
// Scene effect "ANIM_TEXTURE_LOOP": numbered texture frames put on a scene model at a given
// frame rate, forwards or backwards, tinted by a colour through the model's first part's
// material. The model keeps its own placement. Stop and Pause halt it for good.
#include <array>
#include <cstdint>
#include <string>

#include "Objects/HeldModel.h"
#include "qmxgame/BaseGeometryObject.h"

namespace qmxcore {
class CTexture;
}

class CROAnimTextureLoop : public qmxgame::CBaseGeometryObject {
public:
    static constexpr int kMaxFrames = 32;
    static constexpr int kStatePaused = 0;
    static constexpr int kStatePlaying = 1;
    static constexpr int kStateStopped = 2;

    explicit CROAnimTextureLoop(qmxgame::CGameCore* gameCore);
    ~CROAnimTextureLoop() override;

    // Always 0: a model or frame that does not load is left out.
    int Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
             int extra) override;
    int Load(uint32_t flags) override;
    using qmxgame::CBaseGeometryObject::Load;
    int UnLoad(uint32_t flags) override;
    int Render() override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    int Release() override;
    void SetAlpha(float alpha) override;
    // Mode 1 stops, as does every mode of a loop that is not infinite; the phase returns to 0.
    int Stop(int mode) override;
    int Pause() override;
    void UpdateTempMatrix() override;

    int GetFrameCount() const { return mFrameCount; }
    int GetFrameIndex() const { return mFrameIndex; }
    float GetPhase() const { return mPhase; }
    float GetRate() const { return mRate; }
    int GetPlayState() const { return mPlayState; }
    uint32_t GetColor() const { return mColor; }
    qmxcore::CTexture* GetFrame(int index) const;
    qmxgame::CStaticObject3D* GetModel() const { return mModel.Get(); }

private:
    void ApplyColor(float alpha);

    CHeldModel mModel;
    std::array<qmxcore::CTexture*, kMaxFrames> mFrames{};
    float mRate = 1.0f;
    float mPhase = 0.0f;
    int mFrameCount = 0;
    uint32_t mColor = 0xFFFFFFFFu;
    int mDirection = 1;
    int mPlayState = kStatePlaying;
    int mInfinite = 1;
    std::wstring mTextureName;
    std::wstring mTextureName2;
    int mFrameIndex = -1;
};
