#pragma once
// "Back_18_MG9.xml": mini-game: six rubies switch rays and chips.
// Only the common shape of the scene classes is here yet.
#include "Levels/BaseLevel.h"

class CLevel_18_MG9 : public CBaseLevel {
public:
    explicit CLevel_18_MG9(qmxgame::CGameCore* gameCore);
    ~CLevel_18_MG9() override;

    int OnAction(const std::wstring& name, int type) override;
};
