/*
 * Checks and fills texts that hold a number: CountPattern decides whether a loaded text is usable,
 * and FillCount puts the value in place of its %i.
 */
#include "Interface/CountText.h"

#include <algorithm>

std::wstring CountPattern(const std::wstring& loaded, const wchar_t* fallback) {
    const size_t at = loaded.find(L"%i");
    // A second percent sign rejects the text: "%i of 100%" has two, so the fallback is used.
    const bool one =
        at != std::wstring::npos && std::count(loaded.begin(), loaded.end(), L'%') == 1;
    return one ? loaded : std::wstring(fallback);
}

std::wstring FillCount(const std::wstring& pattern, int value) {
    std::wstring text = pattern;
    const size_t at = text.find(L"%i");
    if (at != std::wstring::npos) {
        text.replace(at, 2, std::to_wstring(value));
    }
    return text;
}
