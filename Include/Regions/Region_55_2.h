#pragma once
// "Back_55_reg_2.xml": keypad with six digit windows.
// Only the common shape of the scene classes is here yet.
#include "Levels/Button.h"
#include "Regions/BaseRegion.h"

class CRegion_55_2 : public CBaseRegion {
public:
    // A keypad key: a held key without a pressed model vanishes and uncovers what lies
    // beneath; the hover glow is drawn only when asked for.
    class CCustomButton : public CButton {
    public:
        virtual void Render();
        int glowRedraw = 0;
    };

    explicit CRegion_55_2(qmxgame::CGameCore* gameCore);
    ~CRegion_55_2() override;

    int OnAction(const std::wstring& name, int type) override;
};
