#pragma once
// The main menu: intro background, player name, the buttons that lead to every other screen. Its
// behaviour comes with the interface's own work; these are the operations the rest of the game
// calls.
#include <string>

#include "qmxgame/GUIForm.h"

class CMainMenu : public qmxgame::CGUIForm {
public:
    CMainMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CMainMenu() override;

    // Prepares the menu when its screen state is entered.
    virtual void Enter();
    // 1 while the animated background is still opening, 0 once it runs steadily.
    virtual int UpdateIntro(float dt, qmxgame::CMouseCursor* cursor);
    virtual void ResetIntro();
    virtual void RefreshUserName();
};

extern CMainMenu* MainMenu;
