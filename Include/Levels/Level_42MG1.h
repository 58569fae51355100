#pragma once
// "Back_42MG1.xml": mini-game: ten grape buttons switched on and off.
// Only the common shape of the scene classes is here yet.
#include "Levels/BaseLevel.h"

class CLevel_42MG1 : public CBaseLevel {
public:
    explicit CLevel_42MG1(qmxgame::CGameCore* gameCore);
    ~CLevel_42MG1() override;

    int OnAction(const std::wstring& name, int type) override;
};
