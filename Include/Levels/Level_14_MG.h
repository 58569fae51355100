#pragma once
// "Back_14_MG.xml": mini-game: a magnet picks a nail.
// Only the common shape of the scene classes is here yet.
#include "Levels/BaseLevel.h"

class CLevel_14_MG : public CBaseLevel {
public:
    explicit CLevel_14_MG(qmxgame::CGameCore* gameCore);
    ~CLevel_14_MG() override;

    int OnAction(const std::wstring& name, int type) override;
};
