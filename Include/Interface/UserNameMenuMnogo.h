#pragma once
// Tells that there are as many profiles as the list keeps (screen 29).
#include "Interface/ProfileNotice.h"

class CUserNameMenuMnogo : public CProfileNotice {
public:
    CUserNameMenuMnogo(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CUserNameMenuMnogo() override;

    // OK: back to the profile list.
    static void OnOk();
};

extern CUserNameMenuMnogo* UserNameMenuMnogo;
