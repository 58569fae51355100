#pragma once
// Scene effect "MODEL_ANIMATOIN_LIST": a resting model and up to ten clips of the engine's model
// animations. After each random pause a clip chosen at random plays; the clip marked Click plays
// when the scene asks ("Run AnimationList"), and with click mode 2 only then.
#include <array>
#include <string>
#include <vector>

#include "Objects/ModelNamesEffect.h"

namespace qmxgame {
class CModelAnimation3D;
class CStaticObject3D;
}  // namespace qmxgame

class CROModelAnimatoinList : public CModelNamesEffect {
public:
    static constexpr int kMaxClips = 10;
    static constexpr size_t kMaxClipNameChars = 74;

    explicit CROModelAnimatoinList(qmxgame::CGameCore* gameCore);
    ~CROModelAnimatoinList() override;

    // Always 0: models and clips that do not load leave empty slots; clips past the tenth are
    // logged and left out.
    int Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
             int extra) override;
    int Load(uint32_t flags) override;
    using CModelNamesEffect::Load;
    int UnLoad(uint32_t flags) override;
    int Render() override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    int Release() override;
    void SetAlpha(float alpha) override;
    // Only mode 2 acts: the list freezes for good.
    int Stop(int mode) override;
    void UpdateTempMatrix() override;
    void GetModelNames(std::vector<std::wstring>& names) override;

    // Plays the clip marked Click now; when that slot is empty the pause starts again.
    virtual int PlayClickAnim();

    int GetClipCount() const { return mClipCount; }
    int GetCurrentClip() const { return mCurrent; }
    int GetClickMode() const { return mClickMode; }
    int GetClickClip() const { return mClickClip; }
    bool IsStopped() const { return mStopped != 0; }
    float GetPauseTimer() const { return mPauseTimer; }
    qmxgame::CModelAnimation3D* GetClip(int index) const;
    const std::wstring& GetClipName(int index) const;
    qmxgame::CStaticObject3D* GetRestingModel() const { return mRest; }

private:
    float DrawPause() const;
    void PlayClip(int index);

    qmxgame::CStaticObject3D* mRest = nullptr;
    float mPauseTimer = 0.0f;
    float mT1 = 1.0f;
    float mT2 = 2.0f;
    int mClipCount = 0;
    std::array<qmxgame::CModelAnimation3D*, kMaxClips> mClips{};
    std::array<std::wstring, kMaxClips> mClipNames;
    int mCurrent = -1;
    int mClickMode = 0;
    int mClickClip = 0;
    int mStopped = 0;
    std::wstring mRestName;
};
