#pragma once
// "Back_1.xml": first scene: tutorial hints and the difficulty menu once.
// Only the common shape of the scene classes is here yet.
#include "Levels/BaseLevel.h"

class CLevel_1 : public CBaseLevel {
public:
    explicit CLevel_1(qmxgame::CGameCore* gameCore);
    ~CLevel_1() override;

    int OnAction(const std::wstring& name, int type) override;
};
