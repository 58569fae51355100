/*
 * Finds the bottom and left edges as minus half of what the shown size, capped at the base size,
 * has over 1024 by 768; a null renderer gives the struct's defaults.
 */
#include "Interface/InterfaceEdges.h"

#include <algorithm>

#include "AppSetting.h"
#include "qmxcore/RenderSystem.h"

SInterfaceEdges ComputeInterfaceEdges(const qmxcore::CRenderSystem* render) {
    SInterfaceEdges edges;
    if (render == nullptr) {
        return edges;
    }
    const float w = std::min(render->Get2DWidth() * render->GetWideKoefX(), BaseWidth);
    const float h = std::min(render->Get2DHeight() * render->GetWideKoefY(), BaseHeight);
    edges.bottom = -(h - 768.0f) / 2.0f;
    edges.left = -(w - 1024.0f) / 2.0f;
    return edges;
}
