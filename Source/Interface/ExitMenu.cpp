#include "Interface/ExitMenu.h"

CExitMenu* ExitMenu = nullptr;

CExitMenu::CExitMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent) {}

CExitMenu::~CExitMenu() = default;

void CExitMenu::UpdateAnimation(float /*dt*/) {}
void CExitMenu::Show() {}
void CExitMenu::Hide() {}
