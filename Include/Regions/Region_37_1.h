#pragma once
// "Back_37_reg_1.xml": three linked vertebrae.
// Only the common shape of the scene classes is here yet.
#include "Regions/BaseRegion.h"

class CRegion_37_1 : public CBaseRegion {
public:
    explicit CRegion_37_1(qmxgame::CGameCore* gameCore);
    ~CRegion_37_1() override;

    int OnAction(const std::wstring& name, int type) override;
};
