/*
 * A popup that hides itself when BOk is clicked, handling the button in its own Update instead of
 * leaving it to COkPopup.
 */
#include "Interface/BonusDisableMenu.h"

#include "Interface/MenuWindowTools.h"

CBonusDisableMenu* BonusDisableMenu = nullptr;

CBonusDisableMenu::CBonusDisableMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : COkPopup(gameCore, parent) {}

CBonusDisableMenu::~CBonusDisableMenu() = default;

int CBonusDisableMenu::Update(float dt, qmxgame::CMouseCursor* cursor) {
    if (!mFrame.BeginUpdate(dt, cursor)) {
        return 0;
    }
    if (UpdateClicked(GetChild(L"BOk"), dt, cursor)) {
        Hide();
    }
    // Still runs in the frame of the click, after Hide.
    CGUIForm::Update(dt, cursor);
    return 0;
}
