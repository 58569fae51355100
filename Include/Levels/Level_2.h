#pragma once
// "Back_2.xml": tutorial hint on the hidden-object entry.
// Only the common shape of the scene classes is here yet.
#include "Levels/BaseLevel.h"

class CLevel_2 : public CBaseLevel {
public:
    explicit CLevel_2(qmxgame::CGameCore* gameCore);
    ~CLevel_2() override;

    int OnAction(const std::wstring& name, int type) override;
};
