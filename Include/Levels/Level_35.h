#pragma once
// "Back_35.xml", the headland: snow gusts blown along the scene's paths.
#include "Levels/BlizzardLevel.h"

class CLevel_35 : public CBlizzardLevel {
public:
    explicit CLevel_35(qmxgame::CGameCore* gameCore);
    ~CLevel_35() override;
};
