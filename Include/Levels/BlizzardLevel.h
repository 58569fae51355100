#pragma once
// The body the two headland scenes share: three snow gusts, each a particle effect carried
// along its own path of points, one at a time after a random pause at a random speed. The
// entry "A_metel_effect" marks where in the draw list the gusts are drawn.
#include <array>
#include <string>

#include "Levels/BaseLevel.h"
#include "Objects/MultiPointsInterpolator.h"

namespace ParticleEngine {
class CParticleEffect;
}

class CBlizzardLevel : public CBaseLevel {
public:
    static constexpr int kGusts = 3;

    struct SGust {
        MultiPointsInterpolator Path;
        ParticleEngine::CParticleEffect* Effect = nullptr;  // owned; empty when it did not load
    };

    CBlizzardLevel(qmxgame::CGameCore* gameCore, const wchar_t* effectFile,
                   const wchar_t* pointFile);
    ~CBlizzardLevel() override;

    int Load(uint32_t flags) override;
    using CBaseLevel::Load;
    int UnLoad(uint32_t flags) override;
    int OnAction(const std::wstring& name, int type) override;
    void UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) override;
    void RenderObject(SRenderObject& record) override;

    // -1 while no gust flies.
    int GetCurrentGust() const { return mCurrent; }
    float GetIdleTime() const { return mIdleTime; }
    float GetIdleLimit() const { return mIdleLimit; }
    const SGust& GetGust(int index) const { return mGusts[index]; }

private:
    void DeleteEffects();
    // True when the gust has reached its path's end.
    bool FlyGust(SGust& gust, float dt);

    std::wstring mEffectFile;
    std::wstring mPointFile;
    std::array<SGust, kGusts> mGusts;
    int mCurrent = -1;
    float mIdleTime = 0.0f;
    float mIdleLimit = 0.0f;
};
