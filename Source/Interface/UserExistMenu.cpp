/*
 * Shows a notice whose OK command goes back to the profile list, and does nothing while the global
 * window pointer is null.
 */
#include "Interface/UserExistMenu.h"

#include "Interface/MenuWindowTools.h"

CUserExistMenu* UserExistMenu = nullptr;

CUserExistMenu::CUserExistMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CProfileNotice(gameCore, parent) {
    AddMenuCommand(gameCore, L"UserEBCOk", &CUserExistMenu::OnOk);
}

CUserExistMenu::~CUserExistMenu() = default;

void CUserExistMenu::OnOk() {
    if (UserExistMenu != nullptr) {
        UserExistMenu->CloseToProfileList();
    }
}
