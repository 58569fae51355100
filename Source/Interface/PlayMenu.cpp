#include "Interface/PlayMenu.h"

CPlayMenu* PlayMenu = nullptr;

CPlayMenu::CPlayMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent) {}

CPlayMenu::~CPlayMenu() = default;

void CPlayMenu::UpdateAnimation(float /*dt*/) {}
void CPlayMenu::Show() {}
void CPlayMenu::Hide() {}
