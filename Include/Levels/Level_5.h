#pragma once
// "Back_5.xml": mini-game: five ropes pulled in an order.
// Only the common shape of the scene classes is here yet.
#include "Levels/BaseLevel.h"

class CLevel_5 : public CBaseLevel {
public:
    explicit CLevel_5(qmxgame::CGameCore* gameCore);
    ~CLevel_5() override;

    int OnAction(const std::wstring& name, int type) override;
};
