#pragma once
// The pause menu over the game. Its behaviour comes with the
// interface's own work; these are the operations the rest of the game calls.
#include <string>

#include "qmxgame/GUIForm.h"

class CEscMenu : public qmxgame::CGUIForm {
public:
    CEscMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CEscMenu() override;

    virtual void UpdateAnimation(float dt);
    virtual void Show();
    virtual void Hide();
    // At its open position, without animation or sound.
    virtual void ShowOpened();
};

extern CEscMenu* EscMenu;
