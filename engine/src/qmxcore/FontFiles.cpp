/*
 * Reads the XML files that describe a font's metrik and effect, and parses the colours in them.
 * Both loaders reset the output, load the document, find the root element, fill a local value and
 * assign it only at the end, so after a false return the caller holds defaults and not a half-read
 * mix. A metrik without a usable name or size fails, while odd effect values are clamped or
 * replaced and the load goes on.
 */
#include "qmxcore/FontFiles.h"

#include <algorithm>
#include <cmath>

#include "qmxcore/DebugLog.h"
#include "qmxxml/XmlUpper.h"

namespace qmxcore {

namespace {
constexpr const char* kFontFilesSource = "engine/qmxcore/FontFiles";
// Far beyond any screen text, small enough that a hostile file cannot ask FreeType for
// gigantic bitmaps.
constexpr int kMaxFontSize = 512;
constexpr int kMaxOutline = 16;

bool LoadXml(TiXmlDocument& document, const std::wstring& path,
             const qmxfile::CFileSystem* fileSystem) {
    return fileSystem ? qmxxml::LoadDocument(document, path, *fileSystem)
                      : qmxxml::LoadDocument(document, path);
}

float ReadOffset(const TiXmlElement* element, const char* name) {
    float value = qmxxml::GetAttributeFloat(element, name, 0.0f);
    // NaN has to be caught before the clamp, which would pass it through because its comparisons
    // are all false. Infinity becomes 0 as well, not 64.
    return std::isfinite(value) ? std::clamp(value, -64.0f, 64.0f) : 0.0f;
}

uint32_t ReadFontColor(const TiXmlElement* element, const char* name, uint32_t fallback) {
    const TiXmlAttribute* attribute = qmxxml::FindUpper(element, name);
    uint32_t color = fallback;
    // A missing attribute and a malformed one end the same way, with the fallback.
    if (attribute && !ParseColorARGB(attribute->ValueStr(), color)) {
        return fallback;
    }
    return color;
}
}  // namespace

// Takes six or eight hex digits, bare or after "0x" or "#". Six digits get full alpha: "#FF8000"
// gives 0xFFFF8000, while "80FF8000" keeps its alpha of 0x80. On failure color is left unchanged.
bool ParseColorARGB(const std::string& text, uint32_t& color) {
    std::string digits = text;
    if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        digits.erase(0, 2);
    } else if (!digits.empty() && digits[0] == '#') {
        digits.erase(0, 1);
    }
    // At most eight digits of four bits each fit the 32-bit value exactly, so the shifts below
    // lose nothing. Short forms such as "#FFF" are refused.
    if (digits.size() != 6 && digits.size() != 8) {
        return false;
    }
    uint32_t value = 0;
    for (char c : digits) {
        int nibble = -1;
        if (c >= '0' && c <= '9') {
            nibble = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            nibble = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            nibble = c - 'A' + 10;
        }
        if (nibble < 0) {
            return false;
        }
        value = (value << 4) | uint32_t(nibble);
    }
    color = digits.size() == 6 ? (0xFF000000u | value) : value;
    return true;
}

bool LoadFontMetrik(const std::wstring& path, SFontMetrik& metrik,
                    const qmxfile::CFileSystem* fileSystem) {
    metrik = SFontMetrik();
    TiXmlDocument document;
    if (!LoadXml(document, path, fileSystem)) {
        LogMessage(ELogSeverity::Error, kFontFilesSource, __LINE__, L"Load font metrik %s",
                   path.c_str());
        return false;
    }
    const TiXmlElement* root = qmxxml::FirstChildElementUpper(&document, "FontMetrik");
    if (!root) {
        LogMessage(ELogSeverity::Error, kFontFilesSource, __LINE__,
                   L"No find teg <FontMetrik> in font metrik %s", path.c_str());
        return false;
    }
    SFontMetrik read;
    read.name = qmxxml::GetAttributeText(root, "Name");
    read.size = qmxxml::GetAttributeInt(root, "Size", 0);
    read.bold = qmxxml::GetAttributeInt(root, "Bold", 0);
    // A missing Size reads as 0 and is refused here along with negative and oversized ones.
    if (read.name.empty() || read.size <= 0 || read.size > kMaxFontSize) {
        LogMessage(ELogSeverity::Error, kFontFilesSource, __LINE__,
                   L"Font metrik %s needs a Name and a Size from 1 to %i", path.c_str(),
                   kMaxFontSize);
        return false;
    }
    metrik = read;
    return true;
}

bool LoadFontEffect(const std::wstring& path, SFontEffect& effect,
                    const qmxfile::CFileSystem* fileSystem) {
    effect = SFontEffect();
    TiXmlDocument document;
    if (!LoadXml(document, path, fileSystem)) {
        LogMessage(ELogSeverity::Error, kFontFilesSource, __LINE__, L"Load font effect %s",
                   path.c_str());
        return false;
    }
    const TiXmlElement* root = qmxxml::FirstChildElementUpper(&document, "FontEffect");
    if (!root) {
        LogMessage(ELogSeverity::Error, kFontFilesSource, __LINE__,
                   L"No find teg <FontEffect> in font effect %s", path.c_str());
        return false;
    }
    SFontEffect read;
    // An outline of -3 becomes 0 and one of 40 becomes 16.
    read.outline = std::clamp(qmxxml::GetAttributeInt(root, "Outline", 0), 0, kMaxOutline);
    // The field's own default serves as the fallback, so the default colour is set only in
    // SFontEffect.
    read.outlineColor = ReadFontColor(root, "OutlineColor", read.outlineColor);
    read.shadowX = ReadOffset(root, "ShadowX");
    read.shadowY = ReadOffset(root, "ShadowY");
    read.shadowColor = ReadFontColor(root, "ShadowColor", read.shadowColor);
    effect = read;
    return true;
}

}  // namespace qmxcore
