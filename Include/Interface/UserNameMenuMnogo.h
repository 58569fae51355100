#pragma once
// Tells that there are too many profiles. Its behaviour comes with the
// interface's own work; these are the operations the rest of the game calls.
#include <string>

#include "qmxgame/GUIForm.h"

class CUserNameMenuMnogo : public qmxgame::CGUIForm {
public:
    CUserNameMenuMnogo(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CUserNameMenuMnogo() override;

    virtual void UpdateAnimation(float dt);
    virtual void Show();
    virtual void Hide();
};

extern CUserNameMenuMnogo* UserNameMenuMnogo;
