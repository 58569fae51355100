#pragma once
// "Back_32_MG2.xml": mini-game: 18 sectors swapped.
// Only the common shape of the scene classes is here yet.
#include "Levels/BaseLevel.h"

class CLevel_32_MG2 : public CBaseLevel {
public:
    explicit CLevel_32_MG2(qmxgame::CGameCore* gameCore);
    ~CLevel_32_MG2() override;

    int OnAction(const std::wstring& name, int type) override;
};
