/*
 * Shows a notice whose OK command goes back to the profile list; the handler uses the global
 * pointer and does nothing while it is null.
 */
#include "Interface/UserNameMenuMnogo.h"

#include "Interface/MenuWindowTools.h"

CUserNameMenuMnogo* UserNameMenuMnogo = nullptr;

CUserNameMenuMnogo::CUserNameMenuMnogo(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CProfileNotice(gameCore, parent) {
    AddMenuCommand(gameCore, L"UserNameMenuMnogoBCOk", &CUserNameMenuMnogo::OnOk);
}

CUserNameMenuMnogo::~CUserNameMenuMnogo() = default;

void CUserNameMenuMnogo::OnOk() {
    if (UserNameMenuMnogo != nullptr) {
        UserNameMenuMnogo->CloseToProfileList();
    }
}
