#pragma once
// "Back_17_MG.xml": mini-game: one-stroke graph.
// Only the common shape of the scene classes is here yet.
#include "Levels/BaseLevel.h"

class CLevel_17_MG : public CBaseLevel {
public:
    explicit CLevel_17_MG(qmxgame::CGameCore* gameCore);
    ~CLevel_17_MG() override;

    int OnAction(const std::wstring& name, int type) override;
};
