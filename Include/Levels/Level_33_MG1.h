#pragma once
// The second pond mini-game, of "Back_33_MG1.xml". Only its shared state is here yet; the
// puzzle lands with the scene puzzles.
#include <array>

#include "Levels/BaseLevel.h"
#include "Levels/SFloatingItem.h"
#include "StaticObjects.h"

class CLevel_33_MG1 : public CBaseLevel {
public:
    explicit CLevel_33_MG1(qmxgame::CGameCore* gameCore);
    ~CLevel_33_MG1() override;

    int OnAction(const std::wstring& name, int type) override;

    static std::array<SFloatingItem, kFloatingItemsLevel33> FloatingItems;
};
