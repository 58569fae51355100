#pragma once
// "Back_45_reg_1.xml": ordered lock of seven keys.
// Only the common shape of the scene classes is here yet.
#include "Regions/BaseRegion.h"

class CRegion_45_1 : public CBaseRegion {
public:
    explicit CRegion_45_1(qmxgame::CGameCore* gameCore);
    ~CRegion_45_1() override;

    int OnAction(const std::wstring& name, int type) override;
};
