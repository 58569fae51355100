#pragma once
// The end-of-story notice over the game. Its behaviour comes with the
// interface's own work; these are the operations the rest of the game calls.
#include <string>

#include "qmxgame/GUIForm.h"

class CBeyondMenu : public qmxgame::CGUIForm {
public:
    CBeyondMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CBeyondMenu() override;

    virtual void UpdateAnimation(float dt);
    virtual void Show();
    virtual void Hide();
};

extern CBeyondMenu* BeyondMenu;
