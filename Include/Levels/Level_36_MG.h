#pragma once
// "Back_36_MG.xml": mini-game: 17 pieces in three swap groups.
// Only the common shape of the scene classes is here yet.
#include "Levels/BaseLevel.h"

class CLevel_36_MG : public CBaseLevel {
public:
    explicit CLevel_36_MG(qmxgame::CGameCore* gameCore);
    ~CLevel_36_MG() override;

    int OnAction(const std::wstring& name, int type) override;
};
