#pragma once
// Congratulates after a finished story; a pop-up of the main menu.
#include <string>

#include "Interface/OkPopup.h"

class CWinMenu : public COkPopup {
public:
    CWinMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CWinMenu() override;

    void Show() override;
};

extern CWinMenu* WinMenu;
