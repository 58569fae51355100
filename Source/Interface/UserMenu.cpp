#include "Interface/UserMenu.h"

CUserMenu* UserMenu = nullptr;

CUserMenu::CUserMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent) {}

CUserMenu::~CUserMenu() = default;

void CUserMenu::UpdateAnimation(float /*dt*/) {}
void CUserMenu::Show() {}
void CUserMenu::Refresh() {}
void CUserMenu::Hide() {}
