#include "Interface/NoSoundMenu.h"

CNoSoundMenu* NoSoundMenu = nullptr;

CNoSoundMenu::CNoSoundMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent) {}

CNoSoundMenu::~CNoSoundMenu() = default;

void CNoSoundMenu::UpdateAnimation(float /*dt*/) {}
void CNoSoundMenu::Show() {}
void CNoSoundMenu::Hide() {}
