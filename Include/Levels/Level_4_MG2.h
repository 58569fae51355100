#pragma once
// "Back_4_MG2.xml": lightning flashes with random timers.
// Only the common shape of the scene classes is here yet.
#include "Levels/BaseLevel.h"

class CLevel_4_MG2 : public CBaseLevel {
public:
    explicit CLevel_4_MG2(qmxgame::CGameCore* gameCore);
    ~CLevel_4_MG2() override;

    int OnAction(const std::wstring& name, int type) override;
};
