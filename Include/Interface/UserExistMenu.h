#pragma once
// Tells that a profile of that name exists. Its behaviour comes with the
// interface's own work; these are the operations the rest of the game calls.
#include <string>

#include "qmxgame/GUIForm.h"

class CUserExistMenu : public qmxgame::CGUIForm {
public:
    CUserExistMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CUserExistMenu() override;

    virtual void UpdateAnimation(float dt);
    virtual void Show();
    virtual void Hide();
};

extern CUserExistMenu* UserExistMenu;
