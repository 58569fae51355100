#pragma once
// "Back_28_MG1.xml": mini-game: twelve books swapped in pairs.
// Only the common shape of the scene classes is here yet.
#include "Levels/BaseLevel.h"

class CLevel_28_MG1 : public CBaseLevel {
public:
    explicit CLevel_28_MG1(qmxgame::CGameCore* gameCore);
    ~CLevel_28_MG1() override;

    int OnAction(const std::wstring& name, int type) override;
};
