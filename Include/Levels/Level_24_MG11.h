#pragma once
// "Back_24_MG11.xml": mini-game: memory pairs of 24 tiles.
// Only the common shape of the scene classes is here yet.
#include "Levels/BaseLevel.h"

class CLevel_24_MG11 : public CBaseLevel {
public:
    explicit CLevel_24_MG11(qmxgame::CGameCore* gameCore);
    ~CLevel_24_MG11() override;

    int OnAction(const std::wstring& name, int type) override;
};
