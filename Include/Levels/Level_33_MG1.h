#pragma once
// "Back_33_MG1.xml": the second pond, a stiller one. 63 pieces of rubbish, nine feathers and
// a lily over ten coins; its coins lie drawn over a rock ledge until the game is done.
#include <array>

#include "Levels/PondLevel.h"
#include "Levels/SFloatingItem.h"
#include "StaticObjects.h"

class CLevel_33_MG1 : public CPondLevel {
public:
    explicit CLevel_33_MG1(qmxgame::CGameCore* gameCore);
    ~CLevel_33_MG1() override;

    static std::array<SFloatingItem, kFloatingItemsLevel33> FloatingItems;
    static SFloatingShared Shared;

protected:
    void BindItems() override;
    bool OnPondAction(const std::wstring& name) override;
};
