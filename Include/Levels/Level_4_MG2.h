#pragma once
// "Back_4_MG2.xml", the storm over the bay: three lightning models flash on timers of random
// length once the story starts the storm; the panel's skip ends the scene.
#include <array>
#include <cstdint>

#include "Levels/BaseLevel.h"

namespace qmxgame {
class CBaseObject;
class CStaticObject3D;
}  // namespace qmxgame

class CLevel_4_MG2 : public CBaseLevel {
public:
    static constexpr int kBolts = 3;

    explicit CLevel_4_MG2(qmxgame::CGameCore* gameCore);
    ~CLevel_4_MG2() override;

    int OnAction(const std::wstring& name, int type) override;
    void UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) override;
    void RenderObject(SRenderObject& record) override;
    // The scene's objects go: the storm forgets them until the next "a_back_start".
    int UnLoad(uint32_t flags) override;

    // Above 0 a flash, below 0 a pause, 0 for a new draw.
    float GetTimer(int bolt) const { return mTimers[bolt]; }
    bool IsAnyFlashOn() const { return mAnyOn != 0; }
    bool IsStarted() const { return mStarted != 0; }

private:
    void FlashStep(float dt);

    std::array<float, kBolts> mTimers{};
    std::array<qmxgame::CStaticObject3D*, kBolts> mBolts{};
    std::array<qmxgame::CBaseObject*, 2> mShards{};
    qmxgame::CStaticObject3D* mFon = nullptr;
    uint8_t mAnyOn = 0;
    uint8_t mStarted = 0;
};
