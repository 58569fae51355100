#pragma once
// "Back_2_1_reg_2.xml": the close-up that teaches the map button.
#include "Regions/BaseRegion.h"

class CRegion_2_2 : public CBaseRegion {
public:
    explicit CRegion_2_2(qmxgame::CGameCore* gameCore);
    ~CRegion_2_2() override;

    int OnAction(const std::wstring& name, int type) override;
    int ShowHint(const std::wstring& hintName) override;
};
