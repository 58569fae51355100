#include "Interface/UserNameMenuMnogo.h"

#include "Game.h"
#include "Interface/MenuWindowTools.h"
#include "qmxcore/InputSystem.h"

CUserNameMenuMnogo* UserNameMenuMnogo = nullptr;

CUserNameMenuMnogo::CUserNameMenuMnogo(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent), mFrame(*this, MenuFamily::Profile) {
    AddMenuCommand(gameCore, L"UserNameMenuMnogoBCOk", &CUserNameMenuMnogo::OnOk);
}

CUserNameMenuMnogo::~CUserNameMenuMnogo() = default;

int CUserNameMenuMnogo::LoadProperty(TiXmlElement* element, const wchar_t* modelFile,
                                     uint32_t flags, int extra) {
    const int result = CGUIForm::LoadProperty(element, modelFile, flags, extra);
    mFrame.StartHidden();
    return result;
}

int CUserNameMenuMnogo::Update(float dt, qmxgame::CMouseCursor* cursor) {
    if (!mFrame.BeginUpdate(dt, cursor)) {
        return 0;
    }
    CGUIForm::Update(dt, cursor);
    if (!mFrame.IsAnimating() && mFrame.IsKeyPressed(qmxcore::kVkEscape)) {
        OnOk();
    }
    return 0;
}

void CUserNameMenuMnogo::UpdateAnimation(float dt) {
    mFrame.UpdateAnimation(dt);
}

void CUserNameMenuMnogo::Show() {
    mFrame.Show();
    SetPosition3D(qmxmath::Vec3{104.0f, 0.0f, -66.0f});
}

void CUserNameMenuMnogo::Hide() {
    mFrame.Hide();
}

void CUserNameMenuMnogo::OnOk() {
    if (UserNameMenuMnogo == nullptr) {
        return;
    }
    UserNameMenuMnogo->Hide();
    PendingMenuState = kScreenUserMenu;
}
