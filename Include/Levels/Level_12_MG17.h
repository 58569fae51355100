#pragma once
// "Back_12_MG17.xml": mini-game: 18-piece jigsaw.
// Only the common shape of the scene classes is here yet.
#include "Levels/BaseLevel.h"

class CLevel_12_MG17 : public CBaseLevel {
public:
    explicit CLevel_12_MG17(qmxgame::CGameCore* gameCore);
    ~CLevel_12_MG17() override;

    int OnAction(const std::wstring& name, int type) override;
};
