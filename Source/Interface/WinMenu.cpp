/*
 * Shows the winning popup, picks one of two texts from the current player's counters and stores
 * the player in UserList.
 */
#include "Interface/WinMenu.h"

#include "Player/SUserInfo.h"
#include "Player/UserList.h"

CWinMenu* WinMenu = nullptr;

namespace {
void ShowTexts(qmxgame::CGUIForm& form, int first, int second) {
    if (qmxgame::CGUIBaseObject* text = form.GetChild(L"Text")) {
        text->SetVisible(first);
    }
    if (qmxgame::CGUIBaseObject* text = form.GetChild(L"Text2")) {
        text->SetVisible(second);
    }
}
}  // namespace

CWinMenu::CWinMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : COkPopup(gameCore, parent) {}

CWinMenu::~CWinMenu() = default;

void CWinMenu::Show() {
    mFrame.Show();
    if (CurrentUser.WinShown == 1) {
        CurrentUser.WinShown = 2;
        ShowTexts(*this, 0, 1);
    }
    // Checked second, so it wins when both conditions hold: the first text shows, yet WinShown has
    // still moved from 1 to 2.
    if (CurrentUser.Completions == 1) {
        ShowTexts(*this, 1, 0);
    }
    if (UserList != nullptr) {
        UserList->AddOrReplace(CurrentUser);
    }
}
