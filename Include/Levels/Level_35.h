#pragma once
// "Back_35.xml": blizzard gusts along path points.
// Only the common shape of the scene classes is here yet.
#include "Levels/BaseLevel.h"

class CLevel_35 : public CBaseLevel {
public:
    explicit CLevel_35(qmxgame::CGameCore* gameCore);
    ~CLevel_35() override;

    int OnAction(const std::wstring& name, int type) override;
};
