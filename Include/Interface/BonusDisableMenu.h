#pragma once
// Tells that the bonus chapter is not open yet. Its behaviour comes with the
// interface's own work; these are the operations the rest of the game calls.
#include <string>

#include "qmxgame/GUIForm.h"

class CBonusDisableMenu : public qmxgame::CGUIForm {
public:
    CBonusDisableMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CBonusDisableMenu() override;

    virtual void UpdateAnimation(float dt);
    virtual void Show();
    virtual void Hide();
};

extern CBonusDisableMenu* BonusDisableMenu;
