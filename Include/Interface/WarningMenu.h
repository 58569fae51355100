#pragma once
// Asks before a story is started anew. Its behaviour comes with the
// interface's own work; these are the operations the rest of the game calls.
#include <string>

#include "qmxgame/GUIForm.h"

class CWarningMenu : public qmxgame::CGUIForm {
public:
    CWarningMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CWarningMenu() override;

    virtual void UpdateAnimation(float dt);
    virtual void Show();
    virtual void Hide();
};

extern CWarningMenu* WarningMenu;
