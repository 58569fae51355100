/*
 * Takes the name of a new profile. One window serves several entries, told apart by ScreenState:
 * from the profile list it rejects an existing name and returns to the list, without profiles it
 * goes on to the main menu, and otherwise it starts the game screen. OnOk trims the name, makes it
 * the current user, stores it in UserList and passes it to WritePlayerName.
 */
#include "Interface/UserNameMenu.h"

#include "Game.h"
#include "Interface/MenuWindowTools.h"
#include "Player/SUserInfo.h"
#include "Player/UserList.h"
#include "qmxcore/InputSystem.h"
#include "qmxgame/GUIEditBox.h"

CUserNameMenu* UserNameMenu = nullptr;

CUserNameMenu::CUserNameMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent), mFrame(*this, MenuFamily::Profile) {
    AddMenuCommand(gameCore, L"UserNBCOk", &CUserNameMenu::OnOk);
    AddMenuCommand(gameCore, L"UserNBCCancel", &CUserNameMenu::OnCancel);
}

CUserNameMenu::~CUserNameMenu() = default;

int CUserNameMenu::LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                                int extra) {
    const int result = CGUIForm::LoadProperty(element, modelFile, flags, extra);
    mEdit = dynamic_cast<qmxgame::CGUIEditBox*>(GetChild(L"EditName"));
    mCancel = GetChild(L"BCancel");
    mOk = GetChild(L"BOk");
    // Only lowers the limit: a shorter one set by the form is kept.
    if (mEdit != nullptr && mEdit->GetMaxLength() > kMaxPlayerNameChars) {
        mEdit->SetMaxLength(kMaxPlayerNameChars);
    }
    mFrame.StartHidden();
    return result;
}

int CUserNameMenu::Update(float dt, qmxgame::CMouseCursor* cursor) {
    if (!mFrame.BeginUpdate(dt, cursor)) {
        return 0;
    }
    if (mEdit != nullptr) {
        // Focus is set again every frame, so typing keeps going to the box after a click
        // elsewhere.
        mEdit->SetFocus(1);
    }
    CGUIForm::Update(dt, cursor);
    if (mOk != nullptr && mEdit != nullptr) {
        // Read after the form's update, so the button reflects the text typed in this frame.
        const int enable = IsBlankName(mEdit->GetText()) ? 0 : 1;
        if (mOk->GetEnable() != enable) {
            mOk->SetEnable(enable);
        }
    }
    if (mFrame.IsAnimating()) {
        return 0;  // a command closed the window
    }
    if (mFrame.IsKeyPressed(qmxcore::kVkEscape)) {
        // From the list only: in the other entries there is nothing to go back to.
        if (ScreenState == kScreenUserName) {
            OnCancel();
        }
    } else if (mFrame.IsKeyPressed(qmxcore::kVkReturn)) {
        OnOk();
    }
    return 0;
}

void CUserNameMenu::UpdateAnimation(float dt) {
    mFrame.UpdateAnimation(dt);
}

void CUserNameMenu::Show() {
    if (mEdit != nullptr) {
        mEdit->SetText(L"");
        mEdit->SetFocus(1);
    }
    mFrame.Show();
    SetPosition3D(qmxmath::Vec3{616.0f, 450.0f, 0.0f});
}

void CUserNameMenu::Hide() {
    mFrame.Hide();
}

void CUserNameMenu::OnOk() {
    CUserNameMenu* menu = UserNameMenu;
    if (menu == nullptr || menu->mEdit == nullptr) {
        return;
    }
    std::wstring name = menu->mEdit->GetText();
    // Checked here as well because Return calls OnOk without regard to the disabled button. The
    // trimming below also depends on it: for a name made only of spaces find_first_not_of gives
    // npos, and substr would throw.
    if (IsBlankName(name)) {
        return;
    }
    // game.ini drops a value's outer blanks: a name that kept them would not be found again
    // at the next start.
    name = name.substr(name.find_first_not_of(L' '));
    // For "Anna " the last non-blank is at index 3, so erasing from 4 leaves "Anna".
    name.erase(name.find_last_not_of(L' ') + 1);
    if (name.size() > size_t(kMaxPlayerNameChars)) {
        name.resize(kMaxPlayerNameChars);
    }
    // Only the entry from the list looks for a duplicate; the others go straight to AddOrReplace.
    // The player gets the notice, and CurrentUser stays as it was.
    if (ScreenState == kScreenUserName && UserList != nullptr && UserList->NameExists(name)) {
        menu->Hide();
        PendingMenuState = kScreenUserExist;
        return;
    }
    // Starts from a fresh record, so nothing of the previous player is carried into the new
    // profile.
    CurrentUser = SUserInfo();
    CurrentUser.Name = name;
    CurrentUser.Clear();
    if (UserList != nullptr) {
        UserList->AddOrReplace(CurrentUser);
    }
    WritePlayerName(name);
    menu->Hide();
    if (ScreenState == kScreenUserName) {
        PendingMenuState = kScreenUserMenu;
    } else if (ScreenState == kScreenUserNameNoProfile) {
        PendingMenuState = kScreenMainMenu;
    } else {
        PendingMenuState = kScreenGame;
    }
    RefreshMainMenuUserName();
}

void CUserNameMenu::OnCancel() {
    CUserNameMenu* menu = UserNameMenu;
    if (menu == nullptr) {
        return;
    }
    menu->Hide();
    PendingMenuState = ScreenState == kScreenUserName ? kScreenUserMenu : kScreenMainMenu;
}
