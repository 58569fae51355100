#include "Interface/BonusDisableMenu.h"

CBonusDisableMenu* BonusDisableMenu = nullptr;

CBonusDisableMenu::CBonusDisableMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent) {}

CBonusDisableMenu::~CBonusDisableMenu() = default;

void CBonusDisableMenu::UpdateAnimation(float /*dt*/) {}
void CBonusDisableMenu::Show() {}
void CBonusDisableMenu::Hide() {}
