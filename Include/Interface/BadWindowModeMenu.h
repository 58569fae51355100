#pragma once
// Tells that the window mode is not available. Its behaviour comes with the
// interface's own work; these are the operations the rest of the game calls.
#include <string>

#include "qmxgame/GUIForm.h"

class CBadWindowModeMenu : public qmxgame::CGUIForm {
public:
    CBadWindowModeMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CBadWindowModeMenu() override;

    virtual void UpdateAnimation(float dt);
    virtual void Show();
    virtual void Hide();
};

extern CBadWindowModeMenu* BadWindowModeMenu;
