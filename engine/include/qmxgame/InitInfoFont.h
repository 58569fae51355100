#pragma once
// A font description as windows read it from their files: which registered font, its
// size and weight, scales, spacing and render settings. Made into a qmxcore::CFont by the
// render system's CreateFontW (see the game's font readers).
#include <string>

namespace qmxgame {

struct SInitInfoFont {
    static constexpr int kChars = 100;  // each name field, terminator included

    wchar_t Name[kChars] = {};
    wchar_t RenderName[kChars] = {};
    wchar_t RenderNameShadow[kChars] = {};
    wchar_t RenderNameEffect[kChars] = {};
    float ScaleX = 1.0f;
    float ScaleY = 1.0f;
    int IntervalX = 1;  // pixels added after every character
    int IntervalY = 1;  // pixels added between lines
    int Width = 0;      // not used by TrueType fonts; kept for the description's sake
    int Height = 0;     // pixel height; 0 takes the font's own size
    int Bold = 1;       // 0 regular, 1 as the font's metrics file says, 2 or more bold
    unsigned MaxChar = 100;
    int Dynamic = 0;
    int Resource = 0;
    int ScaleRaster = 1;

    SInitInfoFont() { Reset(); }
    // The defaults of a fresh description (render settings "RS_FONTRENDER").
    void Reset();
};

// Copies text into a fixed field, cut to kChars - 1 characters.
void CopyInitInfoText(wchar_t (&field)[SInitInfoFont::kChars], const std::wstring& text);

// The engine's default description, which readers fall back to for absent attributes:
// a fresh one, but without extra spacing (IntervalX and IntervalY 0), so a description
// that names only a font draws it as the TTF spaces it.
const SInitInfoFont& GetDefInitFont();

}  // namespace qmxgame
