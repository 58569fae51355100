#include "Interface/OptionsMenu.h"

COptionsMenu* OptionsMenu = nullptr;
std::vector<std::wstring> DisplayModeNames;

COptionsMenu::COptionsMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent) {}

COptionsMenu::~COptionsMenu() = default;

void COptionsMenu::UpdateAnimation(float /*dt*/) {}
void COptionsMenu::RefreshControls() {}
void COptionsMenu::Show(int /*fromGame*/) {}
void COptionsMenu::Hide(int /*fromGame*/) {}
int COptionsMenu::UnPause() {
    return 0;
}
