#include "Interface/MainMenu.h"

CMainMenu* MainMenu = nullptr;

CMainMenu::CMainMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent) {}

CMainMenu::~CMainMenu() = default;

void CMainMenu::Enter() {}
int CMainMenu::UpdateIntro(float /*dt*/, qmxgame::CMouseCursor* /*cursor*/) {
    return 0;
}
void CMainMenu::ResetIntro() {}
void CMainMenu::RefreshUserName() {}
