#pragma once
// A check box: a button whose click flips its tick (drawn with the "Check" picture over
// the box) before its command runs. While disabled a click runs only the command the
// layout binds to the disabled box (CommandDisable).
#include "qmxgame/GUIButton.h"

namespace qmxgame {

class CGUICheckBox : public CGUIButton {
public:
    using CGUIButton::CGUIButton;
    int Create(const SGUIControlInfo& info, CGUIForm* form, uint32_t flags) override;
    int RenderAlways() override;

    void SetCheck(int check) { mCheck = check != 0 ? 1 : 0; }
    int GetCheck() const { return mCheck; }

protected:
    void OnClick() override;

private:
    int mCheck = 0;
};

}  // namespace qmxgame
