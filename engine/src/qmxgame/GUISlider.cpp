/*
 * Lets the user set a value from 0 to 1 by moving a knob along the control's width. Update turns
 * the cursor's place into the value, and KnobShift turns the value back into the knob's place for
 * both drawing and hit testing. A press anywhere on the control moves the knob, but only one that
 * began on it counts as a click.
 */
#include "qmxgame/GUISlider.h"

#include <algorithm>
#include <cmath>

#include "qmxcore/InputSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/StaticObject3D.h"

namespace qmxgame {

int CGUISlider::Create(const SGUIControlInfo& info, CGUIForm* form, uint32_t flags) {
    int result = CGUIBaseObject::Create(info, form, flags);
    SetValue(info.value);
    return result;
}

void CGUISlider::SetValue(float value) {
    mValue = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

// The distance from where the knob's picture rests to where the value puts its centre. With a
// rectangle from 0 to 200, value 0.25 and a resting centre of 30 it is 50 - 30 = 20.
float CGUISlider::KnobShift() const {
    CStaticObject3D* knob = GetModel(L"button");
    if (!knob) {
        return 0.0f;
    }
    qmxmath::AABBox3 box = knob->GetAABBox(0);
    qmxmath::Vec3 centre = box.IsEmpty()
                               ? qmxmath::Vec3{}
                               : qmxmath::TransformCoord(box.Center(), knob->GetLocationMatrix3D());
    float left = std::min(mLocalRect.x0, mLocalRect.x1);
    return left + mValue * mLocalRect.Width() - centre.x;
}

bool CGUISlider::OnKnob(const qmxmath::Vec3& local) const {
    CStaticObject3D* knob = GetModel(L"button");
    if (!knob) {
        return false;
    }
    qmxmath::AABBox3 box = knob->GetAABBox(0);
    if (box.IsEmpty()) {
        return false;
    }
    // The placement may mirror an axis, so the corners are sorted again below. Only x gets the
    // shift, as the knob does not move in z.
    qmxmath::Vec3 lo = qmxmath::TransformCoord(box.min, knob->GetLocationMatrix3D());
    qmxmath::Vec3 hi = qmxmath::TransformCoord(box.max, knob->GetLocationMatrix3D());
    float shift = KnobShift();
    return local.x >= std::min(lo.x, hi.x) + shift && local.x <= std::max(lo.x, hi.x) + shift &&
           local.z >= std::min(lo.z, hi.z) && local.z <= std::max(lo.z, hi.z);
}

void CGUISlider::OnClick() {
    // Only a click that began on the knob counts as the knob's click.
    if (!mPressOnKnob) {
        mEvent &= ~GUI_EVENT_CLICK;
        return;
    }
    CGUIBaseObject::OnClick();
}

int CGUISlider::Update(float /*dt*/, CMouseCursor* cursor) {
    const float before = mValue;
    qmxmath::Vec3 point, local;
    const bool havePoint = CursorPoint(cursor, point) && ToLocal(point, local);
    UpdatePointer(cursor);
    qmxcore::CInputSystem* input = mGameCore ? mGameCore->GetInputSystem() : nullptr;
    if (mEvent & GUI_EVENT_DOWN) {
        mDragging = true;
        // Tested before SetValue below brings the knob to the cursor; afterwards nearly any press
        // would seem to be on it.
        mPressOnKnob = havePoint && OnKnob(local);
    }
    // An update that reports a click keeps the drag, so the place of release still counts.
    if (!mPressed && !(mEvent & GUI_EVENT_CLICK)) {
        mDragging = false;
    }
    if (mDragging && mEnable && havePoint && input &&
        ((mEvent & GUI_EVENT_DOWN) != 0 || input->IsButton(0, qmxcore::kInputHeld) ||
         input->IsButton(0, qmxcore::kInputReleased))) {
        float left = std::min(mLocalRect.x0, mLocalRect.x1);
        float width = mLocalRect.Width();
        if (width > 0.0f) {
            // With the left edge at 20 and a width of 200, a cursor at 70 gives 0.25. SetValue
            // holds a cursor beyond the ends at 0 or 1.
            SetValue((local.x - left) / width);
        }
    }
    if (!mPressed) {
        mDragging = false;
        mPressOnKnob = false;
    }
    if (mValue != before) {
        mEvent |= GUI_EVENT_CHANGE;
    }
    return 0;
}

int CGUISlider::RenderAlways() {
    RenderModel(L"");
    RenderModel(GetModel(L"button"), qmxmath::Mat4::Translation(KnobShift(), 0.0f, 0.0f));
    RenderText();
    return 0;
}

}  // namespace qmxgame
