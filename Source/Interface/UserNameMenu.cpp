#include "Interface/UserNameMenu.h"

CUserNameMenu* UserNameMenu = nullptr;

CUserNameMenu::CUserNameMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent) {}

CUserNameMenu::~CUserNameMenu() = default;

void CUserNameMenu::UpdateAnimation(float /*dt*/) {}
void CUserNameMenu::Show() {}
void CUserNameMenu::Hide() {}
