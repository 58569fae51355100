#pragma once
// "Back_2_1_reg_2.xml": tutorial hint on the map button.
// Only the common shape of the scene classes is here yet.
#include "Regions/BaseRegion.h"

class CRegion_2_2 : public CBaseRegion {
public:
    explicit CRegion_2_2(qmxgame::CGameCore* gameCore);
    ~CRegion_2_2() override;

    int OnAction(const std::wstring& name, int type) override;
};
