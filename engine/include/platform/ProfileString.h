#pragma once
// The private-profile ini functions behind "game.ini": [Section] and key=value lines.
// Sections and keys match ignoring case, the first match wins, values are trimmed;
// a missing key gives the default. A write creates the section or key and keeps every
// other line; it replaces the file atomically (platform/SafeFile.h).
// A file larger than kMaxProfileFileBytes, or one that is no regular file (a FIFO, a
// device), is neither read nor written: reads give the defaults, writes fail and leave it.
#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// Far beyond any settings file (a few hundred bytes): a larger file is not one, and
// reading it at every key would take the start's time and memory.
constexpr size_t kMaxProfileFileBytes = 1u << 20;

int GetPrivateProfileInt(const std::wstring& section, const std::wstring& key, int defaultValue,
                         const std::wstring& file);
// The value (or the default), cut to at most maxChars - 1 characters like the Windows call.
std::wstring GetPrivateProfileString(const std::wstring& section, const std::wstring& key,
                                     const std::wstring& defaultValue, size_t maxChars,
                                     const std::wstring& file);
bool WritePrivateProfileString(const std::wstring& section, const std::wstring& key,
                               const std::wstring& value, const std::wstring& file);

struct SProfileKey {
    std::wstring section;
    std::wstring key;
    std::wstring value;
};
// Sets every key, in order, in one atomic replacement of the file. A file that would not
// change is left alone (true).
bool WritePrivateProfileStrings(const std::vector<SProfileKey>& keys, const std::wstring& file);

}  // namespace platform
