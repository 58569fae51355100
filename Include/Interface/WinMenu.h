#pragma once
// Shown once the story is finished. Its behaviour comes with the
// interface's own work; these are the operations the rest of the game calls.
#include <string>

#include "qmxgame/GUIForm.h"

class CWinMenu : public qmxgame::CGUIForm {
public:
    CWinMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CWinMenu() override;

    virtual void UpdateAnimation(float dt);
    virtual void Show();
    virtual void Hide();
};

extern CWinMenu* WinMenu;
