#pragma once
// "Back_35_MG1.xml": mini-game: eight buttons slide six pattern strips.
// Only the common shape of the scene classes is here yet.
#include "Levels/BaseLevel.h"
#include "Levels/Button.h"

class CLevel_35_MG1 : public CBaseLevel {
public:
    // A button that slides one or two pattern strips.
    struct SStrip;
    class CMyButton : public CButton {
    public:
        int direction = 1;  // 1 forward, 0 backward
        SStrip* strip1 = nullptr;
        SStrip* strip2 = nullptr;  // may be empty
    };

    explicit CLevel_35_MG1(qmxgame::CGameCore* gameCore);
    ~CLevel_35_MG1() override;

    int OnAction(const std::wstring& name, int type) override;
};
