#pragma once
// "Back_41_MG25.xml": mini-game: balance scale with weights and minerals.
// Only the common shape of the scene classes is here yet.
#include "Levels/BaseLevel.h"

class CLevel_41_MG25 : public CBaseLevel {
public:
    explicit CLevel_41_MG25(qmxgame::CGameCore* gameCore);
    ~CLevel_41_MG25() override;

    int OnAction(const std::wstring& name, int type) override;
};
