#include "Interface/UserNameMenuMnogo.h"

CUserNameMenuMnogo* UserNameMenuMnogo = nullptr;

CUserNameMenuMnogo::CUserNameMenuMnogo(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent) {}

CUserNameMenuMnogo::~CUserNameMenuMnogo() = default;

void CUserNameMenuMnogo::UpdateAnimation(float /*dt*/) {}
void CUserNameMenuMnogo::Show() {}
void CUserNameMenuMnogo::Hide() {}
