/*
 * Small helpers for rounding, random numbers, text comparison, splitting text into tokens and
 * cutting paths into parts. Both SplitText forms share SplitInto, and SplitPathDir builds on
 * SplitPath. The path parts leave through CopyPart, so each output buffer must hold kMaxPathChars
 * characters or be null.
 */
#include "Utils/Utils.h"

#include "qmxcore/Random.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <string_view>

float RoundFloat(float x) {
    // From 2^23 on every float is whole, and the cast below would overflow for the huge
    // values a hand-edited layout can produce; NaN and infinities stay as they are.
    if (!(std::fabs(x) < 8388608.0f)) {
        return x;
    }
    // The cast cuts towards zero and the tests below look at the fraction, so exact halves also go
    // towards zero: 2.6 gives 3, but 2.5 gives 2 and -2.5 gives -2.
    const float t = static_cast<float>(static_cast<long long>(x));
    if (x >= 0.0f)
        return (x + 0.5f - t > 1.0f) ? t + 1.0f : t;
    return (x - 0.5f - t < -1.0f) ? t - 1.0f : t;
}

float RandomFloat01() {
    return static_cast<float>(qmxcore::Rand()) / static_cast<float>(qmxcore::kRandMax);
}

// A null b equals nothing, not even an empty text, so IsNotEqualText gives 1 for it.
int IsEqualText(const std::wstring& a, const wchar_t* b) {
    if (b == nullptr)
        return 0;
    return a == std::wstring_view(b) ? 1 : 0;
}

int IsNotEqualText(const std::wstring& a, const wchar_t* b) {
    return IsEqualText(a, b) ? 0 : 1;
}

namespace {

// Runs of delimiters count as one and leading ones are skipped, but trailing ones add an empty
// token: "a,,b," split at commas gives a, b and an empty text. An empty text gives no tokens, and
// null delimiters give the whole text as one. The text must not be an element of tokens, which is
// cleared first.
template <class Container>
void SplitInto(const std::wstring& text, const wchar_t* delimiters, Container& tokens) {
    tokens.clear();
    if (text.empty())
        return;
    const std::wstring_view delims = delimiters ? delimiters : L"";
    size_t pos = text.find_first_not_of(delims);
    while (pos != std::wstring::npos) {
        const size_t end = text.find_first_of(delims, pos);
        if (end == std::wstring::npos) {
            tokens.push_back(text.substr(pos));
            return;
        }
        tokens.push_back(text.substr(pos, end - pos));
        pos = text.find_first_not_of(delims, end);
    }
    // Only delimiters were left: the text ended with them.
    tokens.push_back(std::wstring());
}

// Longer parts are cut to kMaxPathChars - 1 characters to leave room for the terminator.
void CopyPart(std::wstring_view part, wchar_t* out) {
    if (out == nullptr)
        return;
    const size_t n = part.size() < kMaxPathChars - 1 ? part.size() : kMaxPathChars - 1;
    std::wmemcpy(out, part.data(), n);
    out[n] = L'\0';
}

bool IsSlash(wchar_t c) {
    return c == L'\\' || c == L'/';
}

}  // namespace

void SplitText(const std::wstring& text, const wchar_t* delimiters,
               std::vector<std::wstring>& tokens) {
    SplitInto(text, delimiters, tokens);
}

void SplitText(const std::wstring& text, const wchar_t* delimiters,
               std::list<std::wstring>& tokens) {
    SplitInto(text, delimiters, tokens);
}

void SplitPath(const wchar_t* path, wchar_t* drive, wchar_t* dir, wchar_t* name, wchar_t* ext) {
    std::wstring_view rest = path ? path : L"";
    std::wstring_view drivePart;
    if (rest.size() >= 2 && rest[1] == L':') {
        drivePart = rest.substr(0, 2);
        rest.remove_prefix(2);
    }
    size_t lastSlash = std::wstring_view::npos;
    for (size_t i = 0; i < rest.size(); ++i)
        if (IsSlash(rest[i]))
            lastSlash = i;
    const std::wstring_view dirPart =
        lastSlash == std::wstring_view::npos ? std::wstring_view() : rest.substr(0, lastSlash + 1);
    const std::wstring_view file =
        lastSlash == std::wstring_view::npos ? rest : rest.substr(lastSlash + 1);
    // Searched only after the last slash, so a dot in a folder name does not count: v1.2/readme
    // has no extension, while a.b.txt splits into a.b and .txt.
    const size_t dot = file.rfind(L'.');
    const std::wstring_view namePart = dot == std::wstring_view::npos ? file : file.substr(0, dot);
    const std::wstring_view extPart =
        dot == std::wstring_view::npos ? std::wstring_view() : file.substr(dot);
    CopyPart(drivePart, drive);
    CopyPart(dirPart, dir);
    CopyPart(namePart, name);
    CopyPart(extPart, ext);
}

void SplitPathDir(const wchar_t* path, wchar_t* out1, wchar_t* out2) {
    wchar_t drive[kMaxPathChars], dir[kMaxPathChars], name[kMaxPathChars], ext[kMaxPathChars];
    SplitPath(path, drive, dir, name, ext);
    // Drive and folder can together exceed the limit, so the joined text is cut once more.
    CopyPart(std::wstring(drive) + dir, out1);
    CopyPart(std::wstring(name) + ext, out2);
}
