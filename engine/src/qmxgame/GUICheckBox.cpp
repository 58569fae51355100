/*
 * Turns a button into a two-state switch: each click flips the mark, which is drawn after the
 * button.
 */
#include "qmxgame/GUICheckBox.h"

namespace qmxgame {

int CGUICheckBox::Create(const SGUIControlInfo& info, CGUIForm* form, uint32_t flags) {
    int result = CGUIButton::Create(info, form, flags);
    // A value of exactly 0.5 already counts as checked.
    mCheck = info.value >= 0.5f ? 1 : 0;
    return result;
}

void CGUICheckBox::OnClick() {
    mCheck = mCheck ? 0 : 1;
    mEvent |= GUI_EVENT_CHANGE;
    CGUIButton::OnClick();
}

int CGUICheckBox::RenderAlways() {
    CGUIButton::RenderAlways();
    if (mCheck) {
        RenderModel(L"check");
    }
    return 0;
}

}  // namespace qmxgame
