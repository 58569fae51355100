#pragma once
// Tells that a profile file is damaged. Its behaviour comes with the
// interface's own work; these are the operations the rest of the game calls.
#include <string>

#include "qmxgame/GUIForm.h"

class CUserDestroyMenu : public qmxgame::CGUIForm {
public:
    CUserDestroyMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CUserDestroyMenu() override;

    virtual void UpdateAnimation(float dt);
    // Shows the profile name of the damaged file (the file name before its first ".").
    virtual void Show(const std::wstring& fileName);
    virtual void Hide();
};

extern CUserDestroyMenu* UserDestroyMenu;
