#pragma once
// The credits pages. Its behaviour comes with the
// interface's own work; these are the operations the rest of the game calls.
#include <string>

#include "qmxgame/GUIForm.h"

class CCreditsMenu : public qmxgame::CGUIForm {
public:
    CCreditsMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CCreditsMenu() override;

    virtual void UpdateAnimation(float dt);
    virtual void Show();
    virtual void Hide();
};

extern CCreditsMenu* CreditsMenu;
