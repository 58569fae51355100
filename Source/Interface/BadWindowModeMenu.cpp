#include "Interface/BadWindowModeMenu.h"

CBadWindowModeMenu* BadWindowModeMenu = nullptr;

CBadWindowModeMenu::CBadWindowModeMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent) {}

CBadWindowModeMenu::~CBadWindowModeMenu() = default;

void CBadWindowModeMenu::UpdateAnimation(float /*dt*/) {}
void CBadWindowModeMenu::Show() {}
void CBadWindowModeMenu::Hide() {}
