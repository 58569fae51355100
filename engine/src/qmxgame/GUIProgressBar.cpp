/*
 * Draws a bar whose fill picture is stretched to the share of its width given by the progress.
 * SetProgress keeps that value between 0 and 1, so RenderAlways can use it directly as a scale.
 */
#include "qmxgame/GUIProgressBar.h"

#include <algorithm>
#include <cmath>

#include "qmxgame/StaticObject3D.h"

namespace qmxgame {

int CGUIProgressBar::Create(const SGUIControlInfo& info, CGUIForm* form, uint32_t flags) {
    int result = CGUIBaseObject::Create(info, form, flags);
    SetProgress(info.value);
    return result;
}

int CGUIProgressBar::Load(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                          int /*extra*/) {
    if (!element) {
        return -1;
    }
    return LoadStandalone(element, EGUIControlKind::ProgressBar, modelFile, flags);
}

int CGUIProgressBar::Load(TiXmlElement* element, uint32_t flags, int extra) {
    return Load(element, nullptr, flags, extra);
}

void CGUIProgressBar::SetProgress(float progress) {
    // The finite test comes first because clamp would let a NaN through; 1.5 becomes 1.
    mProgress = std::isfinite(progress) ? std::clamp(progress, 0.0f, 1.0f) : 0.0f;
}

int CGUIProgressBar::RenderAlways() {
    RenderModel(L"");
    if (CStaticObject3D* fill = GetModel(L"fill")) {
        // Stretched in X about the fill picture's own left edge.
        qmxmath::AABBox3 box = fill->GetAABBox(0);
        float left = box.IsEmpty() ? 0.0f : box.min.x;
        // Applied from left to right: with the left edge at -40 and progress 0.25, a right edge at
        // 40 goes to 80, then 20, then -20, while the left edge stays put.
        qmxmath::Mat4 stretch = qmxmath::Mat4::Translation(-left, 0.0f, 0.0f) *
                                qmxmath::Mat4::Scaling(mProgress, 1.0f, 1.0f) *
                                qmxmath::Mat4::Translation(left, 0.0f, 0.0f);
        // The stretch applies in the picture's own space, before its stored placement.
        const qmxmath::Mat4 saved = fill->GetLocationMatrix3D();
        fill->SetLocationMatrix3D(stretch * saved);
        RenderModel(fill, qmxmath::Mat4::Identity());
        // Without this the next frame would stretch the already stretched placement.
        fill->SetLocationMatrix3D(saved);
    }
    RenderText();
    return 0;
}

}  // namespace qmxgame
