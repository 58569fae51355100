#pragma once
// The pond mini-game of "Back_32_MG1.xml". Only its shared state is here yet; the
// puzzle lands with the scene puzzles.
#include <array>

#include "Levels/BaseLevel.h"
#include "Levels/SFloatingItem.h"
#include "StaticObjects.h"

class CLevel_32_MG1 : public CBaseLevel {
public:
    explicit CLevel_32_MG1(qmxgame::CGameCore* gameCore);
    ~CLevel_32_MG1() override;

    int OnAction(const std::wstring& name, int type) override;

    static std::array<SFloatingItem, kFloatingItemsLevel32> FloatingItems;
};
