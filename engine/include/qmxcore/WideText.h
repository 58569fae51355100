#pragma once
// The one place where wide text meets bytes. Wide text is std::wstring (UTF-32 on Linux);
// XML and files on disk are UTF-8, binary game files keep UTF-16LE.
#include <cstdint>
#include <string>
#include <string_view>

namespace qmxcore {

std::string ToUtf8(std::wstring_view text);
// Invalid sequences become U+FFFD, never an error: data files are untrusted.
std::wstring FromUtf8(std::string_view bytes);
// True when FromUtf8 replaces nothing, so ToUtf8(FromUtf8(bytes)) gives the bytes back:
// the check without building either string.
bool IsValidUtf8(std::string_view bytes);

// UTF-16 code units. Characters above U+FFFF become surrogate pairs.
std::u16string ToUtf16(std::wstring_view text);
// Unpaired surrogates become U+FFFD.
std::wstring FromUtf16(std::u16string_view units);

// Case folding the way the game compares names: only A-Z fold, nothing else.
wchar_t FoldAsciiCase(wchar_t c);
bool EqualNoCase(std::wstring_view a, std::wstring_view b);
bool EqualNoCase(std::string_view a, std::string_view b);
// <0, 0, >0 like wcscmp, with A-Z folded to a-z.
int CompareNoCase(std::wstring_view a, std::wstring_view b);
std::wstring ToLowerAscii(std::wstring_view text);

// Ordering for maps keyed ignoring case.
struct LessNoCase {
    using is_transparent = void;
    bool operator()(std::wstring_view a, std::wstring_view b) const {
        return CompareNoCase(a, b) < 0;
    }
};

}  // namespace qmxcore
