#pragma once
// The 15-second countdown that keeps or reverts a display change. Its behaviour comes with the
// interface's own work; these are the operations the rest of the game calls.
#include <string>

#include "qmxgame/GUIForm.h"

class CSaveOptionsMenu : public qmxgame::CGUIForm {
public:
    CSaveOptionsMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CSaveOptionsMenu() override;

    virtual void UpdateAnimation(float dt);
    virtual void Show();
    virtual void Hide();
};

extern CSaveOptionsMenu* SaveOptionsMenu;
