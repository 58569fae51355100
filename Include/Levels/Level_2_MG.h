#pragma once
// "Back_2_MG.xml": mini-game: six notes dragged to target heights.
// Only the common shape of the scene classes is here yet.
#include "Levels/BaseLevel.h"

class CLevel_2_MG : public CBaseLevel {
public:
    explicit CLevel_2_MG(qmxgame::CGameCore* gameCore);
    ~CLevel_2_MG() override;

    int OnAction(const std::wstring& name, int type) override;
};
