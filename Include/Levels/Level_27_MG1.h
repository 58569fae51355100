#pragma once
// "Back_27_MG1.xml": mini-game: eight chips on three crosses turned by gears.
// Only the common shape of the scene classes is here yet.
#include "Levels/BaseLevel.h"

class CLevel_27_MG1 : public CBaseLevel {
public:
    explicit CLevel_27_MG1(qmxgame::CGameCore* gameCore);
    ~CLevel_27_MG1() override;

    int OnAction(const std::wstring& name, int type) override;
};
