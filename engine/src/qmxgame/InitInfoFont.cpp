/*
 * Fills the font description with its starting values and supplies one shared default that differs
 * from Reset in having zero intervals.
 */
#include "qmxgame/InitInfoFont.h"

#include <algorithm>

namespace qmxgame {

void CopyInitInfoText(wchar_t (&field)[SInitInfoFont::kChars], const std::wstring& text) {
    // One place is kept for the terminator, so longer text is cut to kChars - 1 characters.
    const size_t count = std::min(text.size(), size_t(SInitInfoFont::kChars - 1));
    std::copy_n(text.begin(), count, field);
    // Clearing the whole tail terminates the text and removes leftovers of a longer one.
    std::fill(field + count, field + SInitInfoFont::kChars, L'\0');
}

void SInitInfoFont::Reset() {
    CopyInitInfoText(Name, L"");
    CopyInitInfoText(RenderName, L"RS_FONTRENDER");
    CopyInitInfoText(RenderNameShadow, L"RS_FONTRENDER");
    CopyInitInfoText(RenderNameEffect, L"RS_FONTRENDER");
    ScaleX = 1.0f;
    ScaleY = 1.0f;
    IntervalX = 1;
    IntervalY = 1;
    Width = 0;
    Height = 0;
    Bold = 1;
    MaxChar = 100;
    Dynamic = 0;
    Resource = 0;
    ScaleRaster = 1;
}

const SInitInfoFont& GetDefInitFont() {
    static const SInitInfoFont defaults = [] {
        SInitInfoFont info;
        info.IntervalX = 0;
        info.IntervalY = 0;
        return info;
    }();
    return defaults;
}

}  // namespace qmxgame
