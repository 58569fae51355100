#pragma once
// "Back_35_reg_1.xml": three snake figures moved along four tracks.
// Only the common shape of the scene classes is here yet.
#include "Levels/Button.h"
#include "Regions/BaseRegion.h"

class CRegion_35_1 : public CBaseRegion {
public:
    class CCustomButton : public CButton {
    public:
        // Where the skip puts the button's figure, and the place the scene gave it.
        float goal[3] = {0.0f, 0.0f, 0.0f};
        int goalPlace = 0;
    };

    explicit CRegion_35_1(qmxgame::CGameCore* gameCore);
    ~CRegion_35_1() override;

    int OnAction(const std::wstring& name, int type) override;
};
