#pragma once
// Asks before the game is left. Its behaviour comes with the
// interface's own work; these are the operations the rest of the game calls.
#include <string>

#include "qmxgame/GUIForm.h"

class CExitMenu : public qmxgame::CGUIForm {
public:
    CExitMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CExitMenu() override;

    virtual void UpdateAnimation(float dt);
    virtual void Show();
    virtual void Hide();
};

extern CExitMenu* ExitMenu;
