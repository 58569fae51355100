#pragma once
// Scene effect "MOLNIA": lightning. At random intervals a flash of random strength runs a fixed
// 0.8 s brightness sequence over up to ten scene models, with a random thunder sound.
#include <array>
#include <string>
#include <vector>

#include "Objects/ModelNamesEffect.h"

namespace qmxgame {
class CStaticObject3D;
}

class CROMolnia : public CModelNamesEffect {
public:
    static constexpr int kMaxModels = 10;
    static constexpr int kMaxSounds = 10;
    static constexpr size_t kMaxSoundChars = 29;
    // The L key.
    static constexpr int kFlashKey = 76;

    explicit CROMolnia(qmxgame::CGameCore* gameCore);
    ~CROMolnia() override;

    // Always 0: models that do not load leave empty slots.
    int Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
             int extra) override;
    int Load(uint32_t flags) override;
    using CModelNamesEffect::Load;
    int UnLoad(uint32_t flags) override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    int Render() override;
    void SetAlpha(float alpha) override;
    void UpdateTempMatrix() override;
    int Release() override;
    void GetModelNames(std::vector<std::wstring>& names) override;

    float GetTimer() const { return mTimer; }
    void SetTimer(float timer) { mTimer = timer; }
    float GetNextFlash() const { return mNextFlash; }
    float GetIntensity() const { return mIntensity; }
    int GetModelCount() const { return mModelCount; }
    int GetSoundCount() const { return mSoundCount; }
    const std::wstring& GetSound(int index) const;
    qmxgame::CStaticObject3D* GetModel(int index) const;
    float GetModelAlpha(int index) const;
    int IsMoln(int index) const;

private:
    void Draw(int index, float alpha);

    float mTime1 = 1.0f;
    float mTime2 = 1.0f;
    float mAlpha1 = 0.5f;
    float mAlpha2 = 1.0f;
    std::array<std::wstring, kMaxSounds> mSounds;
    int mSoundCount = 0;
    std::array<qmxgame::CStaticObject3D*, kMaxModels> mModels{};
    std::array<float, kMaxModels> mModelAlpha{};
    std::array<int, kMaxModels> mIsMoln{};
    int mModelCount = 0;
    float mTimer = 0.0f;
    float mNextFlash = 1.0f;
    float mIntensity = 1.0f;
    float mObjectAlpha = 1.0f;
    float mTimeKoef = 1.0f;
};
