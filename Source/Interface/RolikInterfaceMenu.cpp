#include "Interface/RolikInterfaceMenu.h"

CRolikInterfaceMenu* RolikInterfaceMenu = nullptr;

CRolikInterfaceMenu::CRolikInterfaceMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent) {}

CRolikInterfaceMenu::~CRolikInterfaceMenu() = default;

void CRolikInterfaceMenu::Reset() {
    mBlackAlpha = 0.0f;
}
void CRolikInterfaceMenu::SetBarsHeight(float /*offset*/) {}
void CRolikInterfaceMenu::SetSubtitle(const std::wstring& /*text*/) {}
void CRolikInterfaceMenu::SetSubtitleAlpha(float /*alpha*/) {}
int CRolikInterfaceMenu::Update(float /*dt*/, qmxgame::CMouseCursor* /*cursor*/) {
    return 0;
}
void CRolikInterfaceMenu::Skip() {}
bool CRolikInterfaceMenu::IsSkipFadeDone() const {
    return false;
}
int CRolikInterfaceMenu::Render() {
    return 0;
}
