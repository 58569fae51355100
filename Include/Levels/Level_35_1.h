#pragma once
// "Back_35_1.xml": blizzard gusts, second scene.
// Only the common shape of the scene classes is here yet.
#include "Levels/BaseLevel.h"

class CLevel_35_1 : public CBaseLevel {
public:
    explicit CLevel_35_1(qmxgame::CGameCore* gameCore);
    ~CLevel_35_1() override;

    int OnAction(const std::wstring& name, int type) override;
};
