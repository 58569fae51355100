/*
 * Converts between wide strings, UTF-8 and UTF-16, and compares text while ignoring the case of
 * A-Z. A wchar_t is treated as one whole code point, so characters above 0xFFFF need a 32-bit
 * wchar_t. The converters do not fail: whatever is malformed, out of range or an unpaired
 * surrogate turns into U+FFFD. Callers who must reject bad bytes instead ask IsValidUtf8. The case
 * helpers share FoldAsciiCase, except the byte-string comparison, which folds inline.
 */
#include "qmxcore/WideText.h"

#include <cstring>

namespace qmxcore {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

// Picks the shortest form for the value. U+20AC falls in the three-byte range: 0x20AC >> 12 is 2,
// giving E2, the middle six bits give 82 and the low six give AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || IsSurrogate(c))
        c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string ToUtf8(std::wstring_view text) {
    std::string out;
    // Exact for ASCII only; other characters take two to four bytes and make the string grow.
    out.reserve(text.size());
    for (wchar_t c : text)
        AppendUtf8(out, static_cast<char32_t>(c));
    return out;
}

std::wstring FromUtf8(std::string_view bytes) {
    std::wstring out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        int extra = 0;
        char32_t c = 0;
        // The smallest value that really needs this sequence length. It exposes overlong forms: C0
        // 80 decodes to 0, which is below 0x80, and so becomes U+FFFD.
        char32_t minimum = 0;
        if (b0 < 0x80) {
            out += static_cast<wchar_t>(b0);
            ++i;
            continue;
        } else if ((b0 & 0xE0) == 0xC0) {
            extra = 1, c = b0 & 0x1F, minimum = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2, c = b0 & 0x0F, minimum = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3, c = b0 & 0x07, minimum = 0x10000;
        } else {
            // A stray continuation byte or a byte from F8 up cannot start a sequence; one byte is
            // replaced and decoding resumes at the next.
            out += static_cast<wchar_t>(kReplacement);
            ++i;
            continue;
        }
        size_t j = 1;
        for (; j <= static_cast<size_t>(extra); ++j) {
            if (i + j >= bytes.size())
                break;
            const auto b = static_cast<unsigned char>(bytes[i + j]);
            if ((b & 0xC0) != 0x80)
                break;
            c = (c << 6) | (b & 0x3F);
        }
        if (j <= static_cast<size_t>(extra)) {
            out += static_cast<wchar_t>(kReplacement);
            // Skips the lead and the continuation bytes accepted so far, but not the byte that
            // broke the sequence. E2 82 41 stops with j at 2, so the output is U+FFFD followed by
            // 'A'.
            i += j;
            continue;
        }
        if (c < minimum || c > 0x10FFFF || IsSurrogate(c))
            c = kReplacement;
        out += static_cast<wchar_t>(c);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// FromUtf8's rules exactly: any sequence it would replace makes the text invalid.
bool IsValidUtf8(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    size_t i = 0;
    while (i < size) {
        // Eight ASCII bytes a step: logic files are nearly all ASCII.
        if (i + 8 <= size) {
            uint64_t word = 0;
            // memcpy permits any alignment. The mask tests the top bit of each byte, so the result
            // does not depend on byte order.
            std::memcpy(&word, p + i, sizeof(word));
            if ((word & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        const unsigned char b0 = p[i];
        if (b0 < 0x80) {
            ++i;
            continue;
        }
        size_t extra = 0;
        char32_t c = 0;
        char32_t minimum = 0;
        if ((b0 & 0xE0) == 0xC0)
            extra = 1, c = b0 & 0x1F, minimum = 0x80;
        else if ((b0 & 0xF0) == 0xE0)
            extra = 2, c = b0 & 0x0F, minimum = 0x800;
        else if ((b0 & 0xF8) == 0xF0)
            extra = 3, c = b0 & 0x07, minimum = 0x10000;
        else
            return false;
        // size - i counts the lead byte as well, so extra must be strictly smaller. A two-byte
        // lead as the last byte has extra 1 and size - i 1, and is rejected before the loop could
        // read past the end.
        if (extra >= size - i)
            return false;
        for (size_t j = 1; j <= extra; ++j) {
            if ((p[i + j] & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (p[i + j] & 0x3F);
        }
        if (c < minimum || c > 0x10FFFF || IsSurrogate(c))
            return false;
        i += extra + 1;
    }
    return true;
}

std::u16string ToUtf16(std::wstring_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (wchar_t wc : text) {
        auto c = static_cast<char32_t>(wc);
        if (c > 0x10FFFF || IsSurrogate(c))
            c = kReplacement;
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else {
            // Leaves 20 bits, split ten and ten over the pair. U+1F600 becomes 0xF600: the high
            // part 0x3D gives D83D and the low part 0x200 gives DE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        }
    }
    return out;
}

std::wstring FromUtf16(std::u16string_view units) {
    std::wstring out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const char32_t u = units[i];
        // The bound on i + 1 comes before the read of the next unit, so a high surrogate at the
        // very end falls through to the replacement branch.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            // Reverses ToUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is 0x1F600.
            out += static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (IsSurrogate(u)) {
            out += static_cast<wchar_t>(kReplacement);
        } else {
            out += static_cast<wchar_t>(u);
        }
    }
    return out;
}

// Independent of the locale: letters outside A-Z, accented ones included, come back unchanged and
// so compare by exact value.
wchar_t FoldAsciiCase(wchar_t c) {
    return (c >= L'A' && c <= L'Z') ? c + (L'a' - L'A') : c;
}

bool EqualNoCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldAsciiCase(a[i]) != FoldAsciiCase(b[i]))
            return false;
    return true;
}

// Bytes of 0x80 and above are compared as they are, so UTF-8 text matches only if its non-ASCII
// characters are identical.
bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x += 'a' - 'A';
        if (y >= 'A' && y <= 'Z')
            y += 'a' - 'A';
        if (x != y)
            return false;
    }
    return true;
}

// Orders by folded code value, and a prefix sorts before the longer text. Folding to lower case
// puts '_' (0x5F) before 'A', which counts as 0x61.
int CompareNoCase(std::wstring_view a, std::wstring_view b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        const wchar_t x = FoldAsciiCase(a[i]);
        const wchar_t y = FoldAsciiCase(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

std::wstring ToLowerAscii(std::wstring_view text) {
    std::wstring out(text);
    for (auto& c : out)
        c = FoldAsciiCase(c);
    return out;
}

}  // namespace qmxcore
