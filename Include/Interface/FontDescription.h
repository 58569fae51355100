#pragma once
// Font descriptions in the windows' own XML (credits, hint windows, dialog time line) and
// the factory that makes a font of one.
#include "qmxgame/InitInfoFont.h"

class TiXmlElement;

namespace qmxcore {
class CFont;
class CRenderSystem;
}  // namespace qmxcore

// Without an element: the engine's default description. Otherwise a fresh description
// whose attributes come from the element, each absent one from the engine's default
// (Name, Width and Height have no fallback).
void LoadInitInfoFont(qmxgame::SInitInfoFont& info, const TiXmlElement* element);

// 1 when the render system made the font, 0 without a render system, with an empty name
// or when the font cannot be made. The font then takes the description's render
// settings, scales and spacing.
int CreateFontFromInitInfo(qmxcore::CFont* font, const qmxgame::SInitInfoFont& info,
                           qmxcore::CRenderSystem* render, unsigned flags);

// 0 for a null element; otherwise the font of the element's description.
int LoadFont(qmxcore::CFont* font, const TiXmlElement* element, qmxcore::CRenderSystem* render,
             unsigned flags);
