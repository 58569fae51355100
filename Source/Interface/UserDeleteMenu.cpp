#include "Interface/UserDeleteMenu.h"

CUserDeleteMenu* UserDeleteMenu = nullptr;

CUserDeleteMenu::CUserDeleteMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent) {}

CUserDeleteMenu::~CUserDeleteMenu() = default;

void CUserDeleteMenu::UpdateAnimation(float /*dt*/) {}
void CUserDeleteMenu::Show() {}
void CUserDeleteMenu::Hide() {}
