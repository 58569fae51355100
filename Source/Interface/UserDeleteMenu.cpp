/*
 * Asks for confirmation before a player profile is deleted. The text in the form's Name child is
 * the name that gets deleted, so it has to be filled in before the player confirms. Both commands
 * work through the global UserDeleteMenu pointer, hide the window and request the profile list
 * through PendingMenuState.
 */
#include "Interface/UserDeleteMenu.h"

#include "Game.h"
#include "Interface/MenuWindowTools.h"
#include "Player/SUserInfo.h"
#include "Player/UserList.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/WideText.h"

CUserDeleteMenu* UserDeleteMenu = nullptr;

CUserDeleteMenu::CUserDeleteMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent), mFrame(*this, MenuFamily::Profile) {
    AddMenuCommand(gameCore, L"UserDBCOk", &CUserDeleteMenu::OnOk);
    AddMenuCommand(gameCore, L"UserDBCCancel", &CUserDeleteMenu::OnCancel);
}

CUserDeleteMenu::~CUserDeleteMenu() = default;

int CUserDeleteMenu::LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                                  int extra) {
    const int result = CGUIForm::LoadProperty(element, modelFile, flags, extra);
    mName = GetChild(L"Name");
    mFrame.StartHidden();
    return result;
}

int CUserDeleteMenu::Update(float dt, qmxgame::CMouseCursor* cursor) {
    if (!mFrame.BeginUpdate(dt, cursor)) {
        return 0;
    }
    CGUIForm::Update(dt, cursor);
    // A command run inside CGUIForm::Update may already have started closing the window; Escape is
    // ignored while it animates, so OnCancel does not follow an OnOk.
    if (!mFrame.IsAnimating() && mFrame.IsKeyPressed(qmxcore::kVkEscape)) {
        OnCancel();
    }
    return 0;
}

void CUserDeleteMenu::UpdateAnimation(float dt) {
    mFrame.UpdateAnimation(dt);
}

void CUserDeleteMenu::Show() {
    mFrame.Show();
    SetPosition3D(qmxmath::Vec3{104.0f, 0.0f, -66.0f});
}

void CUserDeleteMenu::Hide() {
    mFrame.Hide();
}

void CUserDeleteMenu::OnOk() {
    CUserDeleteMenu* menu = UserDeleteMenu;
    if (menu == nullptr) {
        return;
    }
    // With no Name child the name is empty: nothing is deleted, but the window still closes.
    const std::wstring name = menu->mName != nullptr ? menu->mName->GetText() : std::wstring();
    if (!name.empty()) {
        if (UserList != nullptr) {
            UserList->DeleteUser(name);
        }
        // Deleting the current profile also empties CurrentUser, or the main menu would go on
        // showing a profile that is gone. The match ignores case.
        if (qmxcore::EqualNoCase(name, CurrentUser.Name)) {
            CurrentUser.Name.clear();
            CurrentUser.Clear();
            RefreshMainMenuUserName();
        }
    }
    menu->Hide();
    PendingMenuState = kScreenUserMenu;
}

void CUserDeleteMenu::OnCancel() {
    if (UserDeleteMenu == nullptr) {
        return;
    }
    UserDeleteMenu->Hide();
    PendingMenuState = kScreenUserMenu;
}
