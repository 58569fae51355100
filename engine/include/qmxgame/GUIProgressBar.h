#pragma once
// A progress bar: a background picture and a "Fill" picture stretched from its left edge
// to the progress (0 to 1). It can be made outside a form from an element of a window's
// own file (Load (element, flags, 0)).
#include "qmxgame/GUIBaseObject.h"

namespace qmxgame {

class CGUIProgressBar : public CGUIBaseObject {
public:
    using CGUIBaseObject::CGUIBaseObject;
    int Create(const SGUIControlInfo& info, CGUIForm* form, uint32_t flags) override;
    int Load(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags, int extra) override;
    int Load(TiXmlElement* element, uint32_t flags, int extra);
    using CGUIBaseObject::Load;
    int RenderAlways() override;
    bool TakesInput() const override { return false; }

    void SetProgress(float progress);
    float GetProgress() const { return mProgress; }

private:
    float mProgress = 0.0f;
};

}  // namespace qmxgame
