#pragma once
// "Back_33_MG2.xml": mini-game: 18 sectors rotated and swapped.
// Only the common shape of the scene classes is here yet.
#include "Levels/BaseLevel.h"

class CLevel_33_MG2 : public CBaseLevel {
public:
    explicit CLevel_33_MG2(qmxgame::CGameCore* gameCore);
    ~CLevel_33_MG2() override;

    int OnAction(const std::wstring& name, int type) override;
};
