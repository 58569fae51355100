/*
 * Draws a button by picking the model for its present state and then drawing the text with it.
 */
#include "qmxgame/GUIButton.h"

#include "qmxgame/StaticObject3D.h"

namespace qmxgame {

CStaticObject3D* CGUIButton::StateModel() const {
    CStaticObject3D* model = nullptr;
    if (!mEnable) {
        model = GetModel(L"disable");
    } else if (mPressed && mOver) {
        model = GetModel(L"down");
        // A button without a "down" model shows its "over" one while pressed.
        if (!model) {
            model = GetModel(L"over");
        }
    } else if (mOver) {
        model = GetModel(L"over");
    }
    return model ? model : GetModel(L"");
}

int CGUIButton::RenderAlways() {
    RenderModel(StateModel(), qmxmath::Mat4::Identity());
    RenderText();
    return 0;
}

}  // namespace qmxgame
