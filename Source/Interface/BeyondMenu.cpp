/*
 * An OK popup with two sets of title and text; Show picks one by the current player's ghost count
 * before the window opens.
 */
#include "Interface/BeyondMenu.h"

#include "Player/SUserInfo.h"

CBeyondMenu* BeyondMenu = nullptr;

CBeyondMenu::CBeyondMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : COkPopup(gameCore, parent) {}

CBeyondMenu::~CBeyondMenu() = default;

int CBeyondMenu::Update(float dt, qmxgame::CMouseCursor* cursor) {
    if (GetVisible() == 0) {
        return 0;
    }
    return COkPopup::Update(dt, cursor);
}

void CBeyondMenu::Show() {
    // A GhostCount of 1 shows the First pair and hides the All pair; 0, 2 or more do the reverse.
    const int first = CurrentUser.GhostCount == 1 ? 1 : 0;
    for (const wchar_t* name : {L"TextFirst", L"TitleFirst"}) {
        if (qmxgame::CGUIBaseObject* child = GetChild(name)) {
            child->SetVisible(first);
        }
    }
    for (const wchar_t* name : {L"TextAll", L"TitleAll"}) {
        if (qmxgame::CGUIBaseObject* child = GetChild(name)) {
            child->SetVisible(1 - first);
        }
    }
    mFrame.Show();
}
