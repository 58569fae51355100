#include "Interface/WinMenu.h"

CWinMenu* WinMenu = nullptr;

CWinMenu::CWinMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent) {}

CWinMenu::~CWinMenu() = default;

void CWinMenu::UpdateAnimation(float /*dt*/) {}
void CWinMenu::Show() {}
void CWinMenu::Hide() {}
