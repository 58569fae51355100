#pragma once
// The choice of the casual or the expert game. Its behaviour comes with the
// interface's own work; these are the operations the rest of the game calls.
#include <string>

#include "qmxgame/GUIForm.h"

class CSelectDifficultyMenu : public qmxgame::CGUIForm {
public:
    CSelectDifficultyMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CSelectDifficultyMenu() override;

    virtual void UpdateAnimation(float dt);
    virtual void Show();
    virtual void Hide();
};

extern CSelectDifficultyMenu* SelectDifficultyMenu;
