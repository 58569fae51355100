#pragma once
// Tells that a profile of the typed name exists (screen 14).
#include "Interface/ProfileNotice.h"

class CUserExistMenu : public CProfileNotice {
public:
    CUserExistMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CUserExistMenu() override;

    // OK: back to the profile list.
    static void OnOk();
};

extern CUserExistMenu* UserExistMenu;
