#include "Interface/GameMsgWnd.h"

CGameMsgWnd* GameMsgWnd = nullptr;

CGameMsgWnd::CGameMsgWnd(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent) {}

CGameMsgWnd::~CGameMsgWnd() = default;

void CGameMsgWnd::UpdateAnimation(float /*dt*/) {}
void CGameMsgWnd::Show() {}
void CGameMsgWnd::Hide() {}
void CGameMsgWnd::ShowDefault(const std::wstring& /*titleKey*/, const std::wstring& /*textKey*/) {}
