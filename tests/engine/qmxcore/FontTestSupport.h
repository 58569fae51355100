#pragma once
// The demo's TTF and the font fixtures, for the font and GUI tests.
#include <SDL_ttf.h>

#include <filesystem>
#include <string>

#include "qmxcore/WideText.h"

namespace testing_support {

// The demo ships DejaVu Sans in DataLoc; the system copy (fonts-dejavu-core) is the same
// file and serves while a checkout lacks the demo data.
inline std::wstring DemoFontPath() {
    std::string demo = std::string(LW_SOURCE_DIR) + "/DataLoc/Fonts/DejaVuSans.ttf";
    if (std::filesystem::exists(demo)) {
        return qmxcore::FromUtf8(demo);
    }
    return L"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}
inline std::wstring FontFixture(const std::wstring& name) {
    return qmxcore::FromUtf8(LW_FIXTURES_DIR) + L"/fonts/" + name;
}

// The reference: SDL_ttf's own measurement of the same file and size, kerning off.
class ReferenceFont {
public:
    explicit ReferenceFont(int size) {
        TTF_Init();
        mFont = TTF_OpenFont(qmxcore::ToUtf8(DemoFontPath()).c_str(), size);
        if (mFont) {
            TTF_SetFontKerning(mFont, 0);
        }
    }
    ~ReferenceFont() {
        if (mFont) {
            TTF_CloseFont(mFont);
        }
        TTF_Quit();
    }
    int Width(const std::wstring& text) const {
        int w = 0, h = 0;
        TTF_SizeUTF8(mFont, qmxcore::ToUtf8(text).c_str(), &w, &h);
        return w;
    }
    int Height() const { return TTF_FontHeight(mFont); }
    TTF_Font* mFont = nullptr;
};

}  // namespace testing_support
