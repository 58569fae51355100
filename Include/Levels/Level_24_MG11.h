#pragma once
// "Back_24_MG11.xml": 24 tiles in twelve pairs (A n with B n), turned over two at a time. A
// pair stays open and sparkles, two different tiles turn back; all twelve pairs open wins.
#include "Levels/BaseLevel.h"

namespace ParticleEngine {
class CParticleEffect;
}
namespace qmxgame {
class CTriangleObject3D;
}  // namespace qmxgame
class CSimpleFrameAnim;

class CLevel_24_MG11 : public CBaseLevel {
public:
    static constexpr int kTiles = 24;
    static constexpr int kPairs = 12;
    static constexpr float kPause = 0.33f;
    static constexpr float kReveal = 0.5f;

    struct STile {
        CSimpleFrameAnim* object = nullptr;
        qmxgame::CTriangleObject3D* mesh = nullptr;
        ParticleEngine::CParticleEffect* sparkle = nullptr;  // owned
        int inPlay = 1;
    };

    explicit CLevel_24_MG11(qmxgame::CGameCore* gameCore);
    ~CLevel_24_MG11() override;

    int Load(uint32_t flags) override;
    using CBaseLevel::Load;
    int UnLoad(uint32_t flags) override;
    int OnAction(const std::wstring& name, int type) override;
    void UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) override;
    void RenderObject(SRenderObject& record) override;

    int IsActive() const { return mActive; }
    int Found() const { return mFound; }
    float PauseTimer() const { return mPause; }
    float RevealTimer() const { return mReveal; }
    int First() const { return mFirst; }
    int Second() const { return mSecond; }
    const STile& Tile(int index) const { return mTiles[index]; }
    // "A_zasvetA3" for tile 2, "A_zasvetB3" for tile 14.
    static std::wstring GlowName(int tile);

private:
    void DeleteSparkles();
    void GameStep(float dt, qmxgame::CMouseCursor* cursor);
    void Judge();
    void Pick(int tile);
    void TurnOver(int tile);
    void TurnBack(int tile);
    void ShowGlow(int tile);
    void FadeGlow(int tile);
    void HideGlow(int tile);

    int mActive = 0;
    STile mTiles[kTiles];
    int mFound = 0;
    float mPause = 0.0f;
    float mReveal = 0.0f;
    int mFirst = -1;
    int mSecond = -1;
};
