#pragma once
// "Back_10_MG.xml": mini-game: chain of 24 tiles on a 5 x 5 field.
// Only the common shape of the scene classes is here yet.
#include "Levels/BaseLevel.h"

class CLevel_10_MG : public CBaseLevel {
public:
    explicit CLevel_10_MG(qmxgame::CGameCore* gameCore);
    ~CLevel_10_MG() override;

    int OnAction(const std::wstring& name, int type) override;
};
