#include "Interface/UserExistMenu.h"

CUserExistMenu* UserExistMenu = nullptr;

CUserExistMenu::CUserExistMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent) {}

CUserExistMenu::~CUserExistMenu() = default;

void CUserExistMenu::UpdateAnimation(float /*dt*/) {}
void CUserExistMenu::Show() {}
void CUserExistMenu::Hide() {}
