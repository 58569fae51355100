/*
 * A popup with a single button that closes it. CMenuFrame does the animation, and the button is
 * polled only when the frame is idle and no popup of its own is open.
 */
#include "Interface/OkPopup.h"

#include "Interface/MenuWindowTools.h"

COkPopup::COkPopup(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent,
                   const SMenuFamily& family)
    : CGUIForm(gameCore, parent), mFrame(*this, family) {}

COkPopup::~COkPopup() = default;

int COkPopup::LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                           int extra) {
    const int result = CGUIForm::LoadProperty(element, modelFile, flags, extra);
    // Looked up after the base class has loaded the children; a missing button stays null and is
    // never clicked.
    mOk = GetChild(L"BOk");
    mFrame.StartHidden();
    return result;
}

int COkPopup::Update(float dt, qmxgame::CMouseCursor* cursor) {
    if (!mFrame.BeginUpdate(dt, cursor)) {
        return 0;
    }
    if (UpdateClicked(mOk, dt, cursor)) {
        Hide();
    }
    return 0;
}

void COkPopup::UpdateAnimation(float dt) {
    mFrame.UpdateAnimation(dt);
}

void COkPopup::Show() {
    mFrame.Show();
}

void COkPopup::Hide() {
    mFrame.Hide();
}
