#pragma once
// "Back_15_reg_4.xml": light and dark video objects cross-faded.
// Only the common shape of the scene classes is here yet.
#include "Regions/BaseRegion.h"

class CRegion_15_4 : public CBaseRegion {
public:
    explicit CRegion_15_4(qmxgame::CGameCore* gameCore);
    ~CRegion_15_4() override;

    int OnAction(const std::wstring& name, int type) override;
};
