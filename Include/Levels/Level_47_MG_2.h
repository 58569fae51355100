#pragma once
// "Back_47_MG_2.xml": mini-game: join the two ends of ten wires.
// Only the common shape of the scene classes is here yet.
#include "Levels/BaseLevel.h"

class CLevel_47_MG_2 : public CBaseLevel {
public:
    explicit CLevel_47_MG_2(qmxgame::CGameCore* gameCore);
    ~CLevel_47_MG_2() override;

    int OnAction(const std::wstring& name, int type) override;
};
