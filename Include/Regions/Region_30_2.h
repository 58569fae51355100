#pragma once
// "Back_30_reg_2.xml": ordered lock of four buttons.
// Only the common shape of the scene classes is here yet.
#include "Regions/BaseRegion.h"

class CRegion_30_2 : public CBaseRegion {
public:
    explicit CRegion_30_2(qmxgame::CGameCore* gameCore);
    ~CRegion_30_2() override;

    int OnAction(const std::wstring& name, int type) override;
};
