/*
 * Turns an XML font element into a description and the description into a usable font. LoadFont
 * joins the two halves: LoadInitInfoFont reads the attributes, filling gaps mostly from the game's
 * default font, and CreateFontFromInitInfo has the render system create the font before applying
 * render settings, scale and spacing. The creating functions return 1 on success and 0 on failure.
 */
#include "Interface/FontDescription.h"

#include <algorithm>

#include "qmxcore/Font.h"
#include "qmxcore/RenderSystem.h"
#include "qmxxml/XmlUpper.h"

namespace {

// The fallback counts only when the attribute is absent; one that is present wins even with an
// empty value. A null fallback stands for empty text.
void ReadName(wchar_t (&field)[qmxgame::SInitInfoFont::kChars], const TiXmlElement* element,
              const char* name, const wchar_t* fallback) {
    const TiXmlAttribute* attribute = qmxxml::FindUpper(element, name);
    qmxgame::CopyInitInfoText(field, attribute ? qmxxml::ValueUnicode(attribute)
                                               : std::wstring(fallback ? fallback : L""));
}

}  // namespace

void LoadInitInfoFont(qmxgame::SInitInfoFont& info, const TiXmlElement* element) {
    const qmxgame::SInitInfoFont& defaults = qmxgame::GetDefInitFont();
    if (!element) {
        info = defaults;
        return;
    }
    info.Reset();
    // Name has no default here: an element without it yields a description that
    // CreateFontFromInitInfo refuses. A null element, by contrast, copies the defaults whole.
    ReadName(info.Name, element, "Name", nullptr);
    info.ScaleX = qmxxml::GetAttributeFloat(element, "ScaleX", defaults.ScaleX);
    info.ScaleY = qmxxml::GetAttributeFloat(element, "ScaleY", defaults.ScaleY);
    info.IntervalX = qmxxml::GetAttributeInt(element, "IntervalX", defaults.IntervalX);
    info.IntervalY = qmxxml::GetAttributeInt(element, "IntervalY", defaults.IntervalY);
    info.Width = qmxxml::GetAttributeInt(element, "Width", 0);
    info.Height = qmxxml::GetAttributeInt(element, "Height", 0);
    info.Bold = qmxxml::GetAttributeInt(element, "Bold", defaults.Bold);
    // Clamped before the cast, because -1 as unsigned would become a huge character limit.
    info.MaxChar =
        unsigned(std::max(0, qmxxml::GetAttributeInt(element, "MaxChar", int(defaults.MaxChar))));
    info.Dynamic = qmxxml::GetAttributeInt(element, "Dynamic", defaults.Dynamic);
    info.Resource = qmxxml::GetAttributeInt(element, "Resource", defaults.Resource);
    info.ScaleRaster = qmxxml::GetAttributeInt(element, "ScaleRaster", defaults.ScaleRaster);
    ReadName(info.RenderName, element, "RenderName", defaults.RenderName);
    ReadName(info.RenderNameShadow, element, "RenderNameShadow", defaults.RenderNameShadow);
    ReadName(info.RenderNameEffect, element, "RenderNameEffect", defaults.RenderNameEffect);
}

int CreateFontFromInitInfo(qmxcore::CFont* font, const qmxgame::SInitInfoFont& info,
                           qmxcore::CRenderSystem* render, unsigned flags) {
    if (!render || !font || info.Name[0] == 0) {
        return 0;
    }
    if (render->CreateFontW(font, info.Name, info.Height, info.Bold, info.Dynamic, info.Resource,
                            info.MaxChar, flags) < 0) {
        return 0;
    }
    font->SetRenderSetings(render->GetRenderSetingID(info.RenderName),
                           render->GetRenderSetingID(info.RenderNameShadow),
                           render->GetRenderSetingID(info.RenderNameEffect));
    font->SetScale(info.ScaleX, info.ScaleY);
    font->SetInterval(info.IntervalX, info.IntervalY);
    font->SetScaleRaster(info.ScaleRaster);
    return 1;
}

int LoadFont(qmxcore::CFont* font, const TiXmlElement* element, qmxcore::CRenderSystem* render,
             unsigned flags) {
    // A null element fails here, although LoadInitInfoFont would accept it and return the
    // defaults.
    if (!element) {
        return 0;
    }
    qmxgame::SInitInfoFont info;
    info.Reset();
    LoadInitInfoFont(info, element);
    return CreateFontFromInitInfo(font, info, render, flags);
}
