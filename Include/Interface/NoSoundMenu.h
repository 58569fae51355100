#pragma once
// Tells that no sound device was found. Its behaviour comes with the
// interface's own work; these are the operations the rest of the game calls.
#include <string>

#include "qmxgame/GUIForm.h"

class CNoSoundMenu : public qmxgame::CGUIForm {
public:
    CNoSoundMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CNoSoundMenu() override;

    virtual void UpdateAnimation(float dt);
    virtual void Show();
    virtual void Hide();
};

extern CNoSoundMenu* NoSoundMenu;
