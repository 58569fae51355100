#pragma once
// "Back_39_MG.xml": mini-game: spot the difference, 15 pairs.
// Only the common shape of the scene classes is here yet.
#include "Levels/BaseLevel.h"

class CLevel_39_MG : public CBaseLevel {
public:
    explicit CLevel_39_MG(qmxgame::CGameCore* gameCore);
    ~CLevel_39_MG() override;

    int OnAction(const std::wstring& name, int type) override;
};
