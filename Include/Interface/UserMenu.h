#pragma once
// The list of player profiles. Its behaviour comes with the
// interface's own work; these are the operations the rest of the game calls.
#include <string>

#include "qmxgame/GUIForm.h"

class CUserMenu : public qmxgame::CGUIForm {
public:
    CUserMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CUserMenu() override;

    virtual void UpdateAnimation(float dt);
    virtual void Show();
    // Fills the list from the player list and selects the current player.
    virtual void Refresh();
    virtual void Hide();
};

extern CUserMenu* UserMenu;
