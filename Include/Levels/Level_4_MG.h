#pragma once
// "Back_4_MG.xml": mini-game: eight symbol parts on rings.
// Only the common shape of the scene classes is here yet.
#include "Levels/BaseLevel.h"

class CLevel_4_MG : public CBaseLevel {
public:
    explicit CLevel_4_MG(qmxgame::CGameCore* gameCore);
    ~CLevel_4_MG() override;

    int OnAction(const std::wstring& name, int type) override;
};
