#pragma once
// "Back_35_1.xml", the headland's cliff edge: snow gusts blown along the scene's paths.
#include "Levels/BlizzardLevel.h"

class CLevel_35_1 : public CBlizzardLevel {
public:
    explicit CLevel_35_1(qmxgame::CGameCore* gameCore);
    ~CLevel_35_1() override;
};
