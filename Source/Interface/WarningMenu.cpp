#include "Interface/WarningMenu.h"

CWarningMenu* WarningMenu = nullptr;

CWarningMenu::CWarningMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent) {}

CWarningMenu::~CWarningMenu() = default;

void CWarningMenu::UpdateAnimation(float /*dt*/) {}
void CWarningMenu::Show() {}
void CWarningMenu::Hide() {}
