/*
 * Turns a player name into a file name that holds no reserved characters and stays within 240
 * UTF-8 bytes. Short names keep a readable form with escapes; long ones are cut and get a hash. An
 * empty name gives an empty string.
 */
#include "Player/ProfileFileName.h"

#include <cstdint>
#include <cwchar>

#include "qmxcore/WideText.h"

namespace {

// The usual Linux file systems take names of 255 UTF-8 bytes; the safe writer's temporary
// file adds a dot and an 11-byte suffix to the name, so stay well below.
constexpr size_t kMaxFileNameBytes = 240;
constexpr const wchar_t* kExtension = L".dat";

bool NeedsEscape(wchar_t c) {
    const uint32_t u = static_cast<uint32_t>(c);
    if (u < 0x20 || u == 0x7F || (u >= 0xD800 && u <= 0xDFFF))
        return true;
    // The % is escaped as well, so a name containing the text %003A does not collide with an
    // escaped colon. A 0 character, which wcschr would find, has already returned above.
    return std::wcschr(L"/\\:*?\"<>|%", c) != nullptr;
}

size_t Utf8Bytes(wchar_t c) {
    const uint32_t u = static_cast<uint32_t>(c);
    return u < 0x80 ? 1 : u < 0x800 ? 2 : u < 0x10000 ? 3 : 4;
}

uint64_t Fnv1a(const std::wstring& text) {
    uint64_t hash = 14695981039346656037ull;
    for (wchar_t c : text) {
        hash ^= static_cast<uint32_t>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace

std::wstring ProfileFileName(const std::wstring& playerName) {
    if (playerName.empty())
        return std::wstring();
    std::wstring stem;
    for (wchar_t c : playerName) {
        if (NeedsEscape(c)) {
            wchar_t escaped[8];
            std::swprintf(escaped, 8, L"%%%04X", static_cast<unsigned>(c) & 0xFFFFu);
            stem += escaped;
        } else {
            stem += c;
        }
    }
    const size_t extensionBytes = 4;
    if (qmxcore::ToUtf8(stem).size() + extensionBytes <= kMaxFileNameBytes)
        return stem + kExtension;

    wchar_t suffix[24];
    // Hashes the full name, to tell apart names that share the same kept head.
    std::swprintf(suffix, 24, L"~%016llX", static_cast<unsigned long long>(Fnv1a(playerName)));
    // 240 less 4 for the extension and 17 for the suffix leaves 219 bytes.
    const size_t room = kMaxFileNameBytes - extensionBytes - std::wcslen(suffix);
    std::wstring head;
    size_t bytes = 0;
    for (wchar_t c : stem) {
        if (bytes + Utf8Bytes(c) > room)
            break;
        bytes += Utf8Bytes(c);
        head += c;
    }
    return head + suffix + kExtension;
}
