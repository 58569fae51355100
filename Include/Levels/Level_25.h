#pragma once
// "Back_25.xml": mini-game: four columns of rotating sections.
// Only the common shape of the scene classes is here yet.
#include "Levels/BaseLevel.h"

class CLevel_25 : public CBaseLevel {
public:
    explicit CLevel_25(qmxgame::CGameCore* gameCore);
    ~CLevel_25() override;

    int OnAction(const std::wstring& name, int type) override;
};
