#include "Interface/BeyondMenu.h"

CBeyondMenu* BeyondMenu = nullptr;

CBeyondMenu::CBeyondMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent) {}

CBeyondMenu::~CBeyondMenu() = default;

void CBeyondMenu::UpdateAnimation(float /*dt*/) {}
void CBeyondMenu::Show() {}
void CBeyondMenu::Hide() {}
