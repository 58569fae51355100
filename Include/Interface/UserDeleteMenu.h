#pragma once
// Asks before a profile is deleted. Its behaviour comes with the
// interface's own work; these are the operations the rest of the game calls.
#include <string>

#include "qmxgame/GUIForm.h"

class CUserDeleteMenu : public qmxgame::CGUIForm {
public:
    CUserDeleteMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CUserDeleteMenu() override;

    virtual void UpdateAnimation(float dt);
    virtual void Show();
    virtual void Hide();
};

extern CUserDeleteMenu* UserDeleteMenu;
