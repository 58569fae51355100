/*
 * Lets the player pick, create or delete a profile. Show rebuilds the list from UserList and
 * selects the current profile; OK then loads the picked one into CurrentUser and passes its name
 * to WritePlayerName. The handlers work on the global UserMenu pointer, also when Update calls
 * them for Return and Escape, and pick the next screen through PendingMenuState. With an empty
 * list both OK and Cancel lead to the name entry, so the main menu is not reached without a
 * profile.
 */
#include "Interface/UserMenu.h"

#include "Game.h"
#include "Interface/MenuWindowTools.h"
#include "Interface/UserDeleteMenu.h"
#include "Player/SUserInfo.h"
#include "Player/UserList.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/WideText.h"
#include "qmxgame/GUIListBox.h"

CUserMenu* UserMenu = nullptr;

namespace {
// Limit for creating: with 8 profiles OnCreate opens the name entry, with 9 it opens the notice
// kScreenUserTooMany instead.
constexpr int kMaxProfiles = 9;
}

CUserMenu::CUserMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent), mFrame(*this, MenuFamily::Profile) {
    AddMenuCommand(gameCore, L"UserBCOk", &CUserMenu::OnOk);
    AddMenuCommand(gameCore, L"UserBCCancel", &CUserMenu::OnCancel);
    AddMenuCommand(gameCore, L"UserBCCreate", &CUserMenu::OnCreate);
    AddMenuCommand(gameCore, L"UserBCDelete", &CUserMenu::OnDelete);
    AddMenuCommand(gameCore, L"UserLBDelete", &CUserMenu::OnListDelete);
}

CUserMenu::~CUserMenu() = default;

int CUserMenu::LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                            int extra) {
    const int result = CGUIForm::LoadProperty(element, modelFile, flags, extra);
    // The cast gives null when the child is missing or is not a list box; ItemCount then reports
    // 0.
    mList = dynamic_cast<qmxgame::CGUIListBox*>(GetChild(L"ListName"));
    mFrame.StartHidden();
    return result;
}

int CUserMenu::Update(float dt, qmxgame::CMouseCursor* cursor) {
    if (!mFrame.BeginUpdate(dt, cursor)) {
        return 0;
    }
    CGUIForm::Update(dt, cursor);
    if (mFrame.IsAnimating()) {
        return 0;  // a command closed the window
    }
    if (mFrame.IsKeyPressed(qmxcore::kVkReturn)) {
        OnOk();
    } else if (mFrame.IsKeyPressed(qmxcore::kVkEscape)) {
        OnCancel();
    }
    return 0;
}

void CUserMenu::UpdateAnimation(float dt) {
    mFrame.UpdateAnimation(dt);
}

void CUserMenu::Show() {
    Refresh();
    mFrame.Show();
    SetPosition3D(qmxmath::Vec3{104.0f, 0.0f, -66.0f});
}

void CUserMenu::Hide() {
    mFrame.Hide();
}

// Since a missing list counts as empty, OnOk and OnCancel may use mList without a null check once
// the count is above zero.
int CUserMenu::ItemCount() const {
    return mList != nullptr ? mList->GetItemCount() : 0;
}

void CUserMenu::Refresh() {
    if (mList == nullptr) {
        return;
    }
    mList->ClearItems();
    std::vector<std::wstring> names;
    if (UserList != nullptr) {
        UserList->GetNames(names);
    }
    int current = -1;
    for (const std::wstring& name : names) {
        const int index = mList->AddItem(name);
        if (current < 0 && qmxcore::EqualNoCase(name, CurrentUser.Name)) {
            current = index;
        }
    }
    mList->SetSelect(current);
    const int found = CurrentUser.Name.empty() ? -1 : mList->FindItem(CurrentUser.Name);
    if (found >= 0) {
        mList->SetSelect(found);
        return;
    }
    // The current name is empty or no longer listed, so the first profile takes its place. The
    // main menu is refreshed only if that profile could be loaded.
    mList->SetSelect(0);
    if (TakeFirstProfile()) {
        RefreshMainMenuUserName();
    }
}

// Makes the first listed profile current: FindByName fills CurrentUser and returns a negative
// value for an unknown name. On false the name has not been written, though row 0 may already be
// selected.
bool CUserMenu::TakeFirstProfile() {
    if (mList == nullptr || mList->GetItemCount() == 0 || UserList == nullptr) {
        return false;
    }
    mList->SetSelect(0);
    if (UserList->FindByName(mList->GetItemText(0), CurrentUser) < 0) {
        return false;
    }
    WritePlayerName(CurrentUser.Name);
    return true;
}

// The empty name marks that nobody is current. The screen requested here leads on to the main menu
// after a name is entered, not back to this list. Callers hide the window themselves.
void CUserMenu::LeaveWithoutProfiles() {
    CurrentUser.Name.clear();
    PendingMenuState = kScreenUserNameNoProfile;
}

void CUserMenu::OnOk() {
    CUserMenu* menu = UserMenu;
    if (menu == nullptr) {
        return;
    }
    if (menu->ItemCount() == 0) {
        menu->LeaveWithoutProfiles();
    } else {
        if (menu->mList->GetSelect() < 0) {
            menu->mList->SetSelect(0);
        }
        const std::wstring name = menu->mList->GetItemText(menu->mList->GetSelect());
        // A profile that cannot be loaded leaves the window open and PendingMenuState unchanged.
        if (UserList == nullptr || UserList->FindByName(name, CurrentUser) < 0) {
            return;
        }
        WritePlayerName(CurrentUser.Name);
        PendingMenuState = kScreenMainMenu;
    }
    menu->Hide();
    RefreshMainMenuUserName();
}

void CUserMenu::OnCancel() {
    CUserMenu* menu = UserMenu;
    if (menu == nullptr) {
        return;
    }
    if (menu->ItemCount() == 0) {
        menu->LeaveWithoutProfiles();
    } else if (!CurrentUser.Name.empty() && menu->mList->FindItem(CurrentUser.Name) >= 0) {
        PendingMenuState = kScreenMainMenu;
    } else {
        // The current profile has vanished from the list, for example after its deletion, so
        // cancelling takes the first one. If that fails too, the window stays open.
        if (!menu->TakeFirstProfile()) {
            return;
        }
        PendingMenuState = kScreenMainMenu;
    }
    menu->Hide();
    RefreshMainMenuUserName();
}

void CUserMenu::OnCreate() {
    CUserMenu* menu = UserMenu;
    if (menu == nullptr) {
        return;
    }
    PendingMenuState = menu->ItemCount() < kMaxProfiles ? kScreenUserName : kScreenUserTooMany;
    menu->Hide();
}

void CUserMenu::OnDelete() {
    CUserMenu* menu = UserMenu;
    if (menu == nullptr || menu->mList == nullptr || menu->mList->GetSelect() < 0) {
        return;
    }
    // The button shares the path of the list's own delete command by passing the selected row as
    // the index.
    OnListDelete(qmxgame::GUI_EVENT_DELETE, menu->mList->GetSelect());
}

void CUserMenu::OnListDelete(int /*event*/, int index) {
    CUserMenu* menu = UserMenu;
    if (menu == nullptr || menu->mList == nullptr || index < 0 ||
        index >= menu->mList->GetItemCount()) {
        return;
    }
    // Nothing is deleted yet: the name goes into the label that CUserDeleteMenu::OnOk reads when
    // the player confirms.
    if (UserDeleteMenu != nullptr) {
        if (qmxgame::CGUIBaseObject* label = UserDeleteMenu->GetChild(L"Name")) {
            label->SetText(menu->mList->GetItemText(index));
        }
    }
    PendingMenuState = kScreenUserDelete;
    menu->Hide();
}
