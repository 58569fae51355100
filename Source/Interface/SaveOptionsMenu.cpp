#include "Interface/SaveOptionsMenu.h"

CSaveOptionsMenu* SaveOptionsMenu = nullptr;

CSaveOptionsMenu::CSaveOptionsMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent) {}

CSaveOptionsMenu::~CSaveOptionsMenu() = default;

void CSaveOptionsMenu::UpdateAnimation(float /*dt*/) {}
void CSaveOptionsMenu::Show() {}
void CSaveOptionsMenu::Hide() {}
