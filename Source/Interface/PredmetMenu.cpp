#include "Interface/PredmetMenu.h"

CPredmetMenu::CPredmetMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent) {}

CPredmetMenu::~CPredmetMenu() = default;

int CPredmetMenu::Load(const wchar_t* path, uint32_t flags, int extra) {
    return CGUIForm::Load(path, flags, extra);
}

void CPredmetMenu::SetPredmet(const std::wstring& name, bool replace) {
    mPredmet = name;
    mReplace = replace;
}
