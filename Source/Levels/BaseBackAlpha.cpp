// Alpha keywords of the visibility commands: "alpha+_0.5" fades an object in over half a
// second, "alpha1-" fades it out; the fading list is advanced by the scene's drawing.
#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

#include "Levels/BaseBack.h"
#include "qmxgame/BaseObject.h"

namespace {

// Always yields at least one part, so the caller may use front() even on empty text. "alpha+_0.5"
// gives "alpha+" and "0.5"; a trailing underscore gives an empty last part.
std::vector<std::wstring> SplitAtUnderscore(const std::wstring& text) {
    std::vector<std::wstring> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(L'_', start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::wstring::npos)
            return parts;
        start = end + 1;
    }
}

}  // namespace

void CBaseBack::ApplyAlphaKeyword(int index, const std::wstring& keyword) {
    if (!IsValidIndex(index))
        return;
    // Drops the old entry first, so a record has at most one fade. An unknown keyword therefore
    // still ends a running fade.
    std::erase_if(mFadingObjects,
                  [index](const SFadingObject& entry) { return entry.Record == index; });

    const std::vector<std::wstring> parts = SplitAtUnderscore(keyword);
    const std::wstring& word = parts.front();
    float seconds = 0.0f;
    if (parts.size() == 2)
        seconds = std::wcstof(parts[1].c_str(), nullptr);
    // Text that is no number parses as 0 and falls back to the default, as do infinity and a
    // keyword of three or more parts.
    const bool timed = parts.size() == 2 && seconds > 0.0f && std::isfinite(seconds);

    SRenderObject& record = mRenderObjects[index];
    SFadingObject entry;
    entry.Record = index;
    if (word == L"alpha1+" || word == L"alpha2+" || word == L"alpha+") {
        entry.Direction = 0;
        entry.Alpha = 0.0f;
        entry.Duration = timed ? seconds : 1.0f;
        if (record.Object != nullptr)
            record.Object->SetAlpha(0.0f);
    } else if (word == L"alpha1-" || word == L"alpha2-" || word == L"alpha-") {
        entry.Direction = 1;
        entry.Alpha = 1.0f;
        // "alpha1-_0.5" lasts 0.5, plain "alpha1-" lasts 0.7 and plain "alpha-" lasts 1.0.
        entry.Duration = timed ? seconds : (word == L"alpha1-" ? 0.7f : 1.0f);
        if (record.Object != nullptr)
            record.Object->SetAlpha(1.0f);
        // A hidden object must be switched on again, or its fade-out would not be seen.
        record.Visible = 1;
    } else {
        return;
    }
    mFadingObjects.push_back(entry);
}
