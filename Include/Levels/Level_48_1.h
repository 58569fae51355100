#pragma once
// The pile mini-game of "Back_48_1.xml": items pushed off a key, sideways only and
// without drift. Only its shared state is here yet; the puzzle lands with the scene
// puzzles.
#include <array>

#include "Levels/BaseLevel.h"
#include "Levels/SFloatingItem.h"
#include "StaticObjects.h"

class CLevel_48_1 : public CBaseLevel {
public:
    explicit CLevel_48_1(qmxgame::CGameCore* gameCore);
    ~CLevel_48_1() override;

    int OnAction(const std::wstring& name, int type) override;

    static std::array<SPushedItem, kFloatingItemsLevel48> FloatingItems;
};
