#pragma once
// "Back_50_MG1.xml": mini-game: eight animal figures on nine linked cells.
// Only the common shape of the scene classes is here yet.
#include "Levels/BaseLevel.h"

class CLevel_50_MG1 : public CBaseLevel {
public:
    explicit CLevel_50_MG1(qmxgame::CGameCore* gameCore);
    ~CLevel_50_MG1() override;

    int OnAction(const std::wstring& name, int type) override;
};
