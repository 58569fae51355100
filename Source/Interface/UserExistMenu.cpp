#include "Interface/UserExistMenu.h"

#include "Game.h"
#include "Interface/MenuWindowTools.h"
#include "qmxcore/InputSystem.h"

CUserExistMenu* UserExistMenu = nullptr;

CUserExistMenu::CUserExistMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent), mFrame(*this, MenuFamily::Profile) {
    AddMenuCommand(gameCore, L"UserEBCOk", &CUserExistMenu::OnOk);
}

CUserExistMenu::~CUserExistMenu() = default;

int CUserExistMenu::LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                                 int extra) {
    const int result = CGUIForm::LoadProperty(element, modelFile, flags, extra);
    mFrame.StartHidden();
    return result;
}

int CUserExistMenu::Update(float dt, qmxgame::CMouseCursor* cursor) {
    if (!mFrame.BeginUpdate(dt, cursor)) {
        return 0;
    }
    CGUIForm::Update(dt, cursor);
    if (!mFrame.IsAnimating() && mFrame.IsKeyPressed(qmxcore::kVkEscape)) {
        OnOk();
    }
    return 0;
}

void CUserExistMenu::UpdateAnimation(float dt) {
    mFrame.UpdateAnimation(dt);
}

void CUserExistMenu::Show() {
    mFrame.Show();
    SetPosition3D(qmxmath::Vec3{104.0f, 0.0f, -66.0f});
}

void CUserExistMenu::Hide() {
    mFrame.Hide();
}

void CUserExistMenu::OnOk() {
    if (UserExistMenu == nullptr) {
        return;
    }
    UserExistMenu->Hide();
    PendingMenuState = kScreenUserMenu;
}
