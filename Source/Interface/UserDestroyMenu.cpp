#include "Interface/UserDestroyMenu.h"

CUserDestroyMenu* UserDestroyMenu = nullptr;

CUserDestroyMenu::CUserDestroyMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent) {}

CUserDestroyMenu::~CUserDestroyMenu() = default;

void CUserDestroyMenu::UpdateAnimation(float /*dt*/) {}
void CUserDestroyMenu::Show(const std::wstring& /*fileName*/) {}
void CUserDestroyMenu::Hide() {}
