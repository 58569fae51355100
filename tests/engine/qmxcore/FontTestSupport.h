#pragma once
// The demo's TTF and the font fixtures, for the font and GUI tests.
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

}  // namespace testing_support
