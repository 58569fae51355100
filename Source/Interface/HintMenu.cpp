#include "Interface/HintMenu.h"

CHintMenu* HintMenu = nullptr;
CHintMenu* HintMenuRegion = nullptr;
CHintMenu* HintMenuMiniGame = nullptr;

CHintMenu::CHintMenu(qmxgame::CGameCore* gameCore) : mGameCore(gameCore) {}

CHintMenu::~CHintMenu() {
    Release();
}

int CHintMenu::Load(const wchar_t* /*path*/) {
    return 1;
}
int CHintMenu::ReInit() {
    return 0;
}
void CHintMenu::ReLoadTexts() {}
void CHintMenu::Release() {
    mCurrentHint.clear();
    mShown = 0;
}

int CHintMenu::SetCurrentHint(const std::wstring& /*name*/) {
    mCurrentHint.clear();
    return 0;
}

int CHintMenu::Show(const qmxmath::Vec3& /*target*/, int /*clearQueue*/, int /*useArrow*/,
                    int /*autoPlace*/, float /*distance*/, float /*fadeSpeed*/, int /*horizontal*/,
                    int /*vertical*/) {
    return 0;
}

int CHintMenu::Update(float /*dt*/, qmxgame::CMouseCursor* /*cursor*/) {
    return 0x80;
}
void CHintMenu::Hide(int /*all*/, float /*fadeSpeed*/) {
    mShown = 0;
}
void CHintMenu::Render() {}
int CHintMenu::GetCheck() const {
    return 0;
}

qmxmath::Rect2 CHintMenu::GetRect(qmxmath::Rect2& out, int /*flag*/) const {
    out = qmxmath::Rect2();
    return out;
}
