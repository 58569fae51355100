#pragma once
// "Back_48_1.xml": a key under a pile of 37 items. The items are pushed and knock their
// neighbours as the pond's do, but slide only sideways; the game is done in the first frame
// no item covers the key.
#include <array>
#include <span>
#include <vector>

#include "Levels/BaseLevel.h"
#include "Levels/FloatingPhysics.h"
#include "Levels/SFloatingItem.h"
#include "StaticObjects.h"

class CLevel_48_1 : public CBaseLevel {
public:
    explicit CLevel_48_1(qmxgame::CGameCore* gameCore);
    ~CLevel_48_1() override;

    // The scene's objects go with it: the records let go of them.
    int UnLoad(uint32_t flags) override;
    int OnAction(const std::wstring& name, int type) override;
    void UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) override;

    int IsFinished() const { return mFinished; }
    // True when some item's hit mesh covers one of the key's points.
    bool KeyCovered() const;
    // The key's points (scene units) that must lie bare.
    static std::span<const qmxmath::Vec3> KeyPoints();

    static std::array<SPushedItem, kFloatingItemsLevel48> FloatingItems;
    static SFloatingShared Shared;

private:
    void BindPile();
    void StepPile(float dt);
    bool InPile(const SPushedItem& item) const;

    std::vector<SPushedItem*> mPushOrder;
    int mFinished = 0;
};
