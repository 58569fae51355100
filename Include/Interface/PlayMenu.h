#pragma once
// The choice between the main story and the bonus chapter. Its behaviour comes with the
// interface's own work; these are the operations the rest of the game calls.
#include <string>

#include "qmxgame/GUIForm.h"

class CPlayMenu : public qmxgame::CGUIForm {
public:
    CPlayMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CPlayMenu() override;

    virtual void UpdateAnimation(float dt);
    virtual void Show();
    virtual void Hide();
};

extern CPlayMenu* PlayMenu;
