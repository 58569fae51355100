/*
 * Shows a notice whose visibility and movement are run by mFrame, and which Escape closes back to
 * the user menu.
 */
#include "Interface/ProfileNotice.h"

#include "Game.h"
#include "qmxcore/InputSystem.h"

CProfileNotice::CProfileNotice(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent), mFrame(*this, MenuFamily::Profile) {}

CProfileNotice::~CProfileNotice() = default;

int CProfileNotice::LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                                 int extra) {
    const int result = CGUIForm::LoadProperty(element, modelFile, flags, extra);
    mFrame.StartHidden();
    return result;
}

int CProfileNotice::Update(float dt, qmxgame::CMouseCursor* cursor) {
    if (!mFrame.BeginUpdate(dt, cursor)) {
        return 0;
    }
    CGUIForm::Update(dt, cursor);
    // Waiting for the animation to end keeps Escape from asking for the menu again while the
    // window is already closing.
    if (!mFrame.IsAnimating() && mFrame.IsKeyPressed(qmxcore::kVkEscape)) {
        CloseToProfileList();
    }
    return 0;
}

void CProfileNotice::UpdateAnimation(float dt) {
    mFrame.UpdateAnimation(dt);
}

void CProfileNotice::Show() {
    mFrame.Show();
    // Comes after mFrame.Show so that this position is the one that stands.
    SetPosition3D(qmxmath::Vec3{104.0f, 0.0f, -66.0f});
}

void CProfileNotice::Hide() {
    mFrame.Hide();
}

void CProfileNotice::CloseToProfileList() {
    Hide();
    PendingMenuState = kScreenUserMenu;
}
