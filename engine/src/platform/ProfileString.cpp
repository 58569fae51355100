#include "platform/ProfileString.h"

#include <charconv>
#include <climits>
#include <vector>

#include "platform/Paths.h"
#include "platform/ProfileText.h"
#include "platform/SafeFile.h"
#include "qmxcore/WideText.h"

namespace platform {

namespace {

// A missing or unreadable file reads as an empty one.
CProfileText LoadProfile(const std::wstring& file) {
    CProfileText profile;
    std::vector<unsigned char> bytes;
    if (ReadFileAtMost(file, kMaxProfileFileBytes, bytes) == EFileRead::Read)
        profile.Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return profile;
}

}  // namespace

int GetPrivateProfileInt(const std::wstring& section, const std::wstring& key, int defaultValue,
                         const std::wstring& file) {
    std::wstring value;
    if (!LoadProfile(file).Find(section, key, value))
        return defaultValue;
    const std::string digits = qmxcore::ToUtf8(value);
    const char* begin = digits.c_str();
    if (*begin == '+')
        ++begin;
    long long number = 0;
    const auto result = std::from_chars(begin, digits.c_str() + digits.size(), number);
    // A value with no number in front keeps the default rather than becoming 0.
    if (result.ptr == begin)
        return defaultValue;
    if (result.ec == std::errc::result_out_of_range)
        return begin[0] == '-' ? INT_MIN : INT_MAX;
    if (number > INT_MAX)
        return INT_MAX;
    if (number < INT_MIN)
        return INT_MIN;
    return static_cast<int>(number);
}

std::wstring GetPrivateProfileString(const std::wstring& section, const std::wstring& key,
                                     const std::wstring& defaultValue, size_t maxChars,
                                     const std::wstring& file) {
    std::wstring value;
    if (!LoadProfile(file).Find(section, key, value))
        value = defaultValue;
    if (maxChars == 0)
        return std::wstring();
    if (value.size() > maxChars - 1)
        value.resize(maxChars - 1);
    return value;
}

bool WritePrivateProfileString(const std::wstring& section, const std::wstring& key,
                               const std::wstring& value, const std::wstring& file) {
    return WritePrivateProfileStrings({{section, key, value}}, file);
}

bool WritePrivateProfileStrings(const std::vector<SProfileKey>& keys, const std::wstring& file) {
    if (file.empty())
        return false;
    for (const SProfileKey& entry : keys) {
        if (entry.section.empty() || entry.key.empty())
            return false;
    }
    // A file that is there but cannot be read, is too large to be settings or is no
    // regular file must not be replaced by a few lines.
    std::vector<unsigned char> bytes;
    const EFileRead read = ReadFileAtMost(file, kMaxProfileFileBytes, bytes);
    const bool exists = read == EFileRead::Read;
    if (!exists && (read != EFileRead::Missing || !ResolveExistingPath(file).empty()))
        return false;
    const std::string_view old(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    CProfileText profile;
    profile.Parse(old);
    for (const SProfileKey& entry : keys)
        profile.Set(entry.section, entry.key, entry.value);
    const std::string text = profile.Serialize();
    // Settings written again unchanged cost no write and no sync.
    if (exists && text == old)
        return true;
    return WriteFileAtomically(file, text.data(), text.size());
}

}  // namespace platform
