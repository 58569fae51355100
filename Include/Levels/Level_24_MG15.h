#pragma once
// "Back_24_MG15.xml": mini-game: ten skulls swapped on a ring.
// Only the common shape of the scene classes is here yet.
#include "Levels/BaseLevel.h"

class CLevel_24_MG15 : public CBaseLevel {
public:
    explicit CLevel_24_MG15(qmxgame::CGameCore* gameCore);
    ~CLevel_24_MG15() override;

    int OnAction(const std::wstring& name, int type) override;
};
