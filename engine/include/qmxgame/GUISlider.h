#pragma once
// A horizontal slider from 0 (left end of its rectangle) to 1 (right end). Pressing on
// the track or on its "Button" picture (the knob) and dragging moves the value; the knob
// is drawn centred on the value. GetEvent reports GUI_EVENT_CLICK only for a click that
// began on the knob, and GUI_EVENT_CHANGE whenever the value moved.
#include "qmxgame/GUIBaseObject.h"

namespace qmxgame {

class CGUISlider : public CGUIBaseObject {
public:
    using CGUIBaseObject::CGUIBaseObject;
    int Create(const SGUIControlInfo& info, CGUIForm* form, uint32_t flags) override;
    int Update(float dt, CMouseCursor* cursor = nullptr) override;
    int RenderAlways() override;

    void SetValue(float value);
    float GetValue() const { return mValue; }

protected:
    void OnClick() override;

private:
    // The knob's offset in X that puts its centre on the value.
    float KnobShift() const;
    bool OnKnob(const qmxmath::Vec3& local) const;

    float mValue = 0.0f;
    bool mDragging = false;
    bool mPressOnKnob = false;
};

}  // namespace qmxgame
