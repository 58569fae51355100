#include "Interface/CreditsMenu.h"

CCreditsMenu* CreditsMenu = nullptr;

CCreditsMenu::CCreditsMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent) {}

CCreditsMenu::~CCreditsMenu() = default;

void CCreditsMenu::UpdateAnimation(float /*dt*/) {}
void CCreditsMenu::Show() {}
void CCreditsMenu::Hide() {}
