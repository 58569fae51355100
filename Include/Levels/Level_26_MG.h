#pragma once
// "Back_26_MG.xml": mini-game: five markers dragged to heights.
// Only the common shape of the scene classes is here yet.
#include "Levels/BaseLevel.h"

class CLevel_26_MG : public CBaseLevel {
public:
    explicit CLevel_26_MG(qmxgame::CGameCore* gameCore);
    ~CLevel_26_MG() override;

    int OnAction(const std::wstring& name, int type) override;
};
