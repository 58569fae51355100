#pragma once
// "Back_1_reg_1.xml": tutorial hints of the first close-up.
// Only the common shape of the scene classes is here yet.
#include "Regions/BaseRegion.h"

class CRegion_1_1 : public CBaseRegion {
public:
    explicit CRegion_1_1(qmxgame::CGameCore* gameCore);
    ~CRegion_1_1() override;

    int OnAction(const std::wstring& name, int type) override;
};
