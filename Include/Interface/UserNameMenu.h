#pragma once
// The name entry of a new profile. Its behaviour comes with the
// interface's own work; these are the operations the rest of the game calls.
#include <string>

#include "qmxgame/GUIForm.h"

class CUserNameMenu : public qmxgame::CGUIForm {
public:
    CUserNameMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CUserNameMenu() override;

    virtual void UpdateAnimation(float dt);
    virtual void Show();
    virtual void Hide();
};

extern CUserNameMenu* UserNameMenu;
