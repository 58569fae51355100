#include "Interface/EscMenu.h"

CEscMenu* EscMenu = nullptr;

CEscMenu::CEscMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent) {}

CEscMenu::~CEscMenu() = default;

void CEscMenu::UpdateAnimation(float /*dt*/) {}
void CEscMenu::Show() {}
void CEscMenu::Hide() {}
void CEscMenu::ShowOpened() {}
