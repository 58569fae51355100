#include "IniFile.h"

#include <charconv>
#include <cmath>
#include <cwchar>
#include <string>

#include "AppGlobals.h"
#include "platform/Paths.h"
#include "platform/ProfileString.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/Format.h"
#include "qmxcore/WideText.h"

namespace {

std::wstring Text(const wchar_t* text) {
    return text ? std::wstring(text) : std::wstring();
}

// Whether the last failure has been logged: a game.ini that cannot be written fails every
// write of a run, and one line says it.
bool gWriteFailureLogged = false;
// The settings file last logged as one the game does not read or write.
std::wstring gRefusalLoggedFor;

}  // namespace

CIniFile::CIniFile() {
    if (SaveFolder[0] == 0 || IniFileName[0] == 0)
        return;
    mPath = qmxcore::FormatWide(L"%s\\%s", SaveFolder, IniFileName);
    if (Refused(mPath))
        return;
    // Opening for appending creates the file when it is missing and changes nothing else;
    // a link in its place is replaced, so a dangling one cannot create its target.
    if (std::FILE* file = platform::OpenOwnFileForAppend(mPath, false))
        std::fclose(file);
}

bool CIniFile::Refused(const std::wstring& path) {
    const platform::EFileRead look = platform::LookAtFile(path, platform::kMaxProfileFileBytes);
    if (look != platform::EFileRead::NotRegular && look != platform::EFileRead::TooLarge)
        return false;
    // Every reader and writer of a run meets it again: one line says why.
    if (gRefusalLoggedFor != path) {
        gRefusalLoggedFor = path;
        if (look == platform::EFileRead::NotRegular) {
            qmxcore::LogMessage(qmxcore::ELogSeverity::Error, "IniFile", __LINE__,
                                L"The settings file %s is not a plain file; the game runs on "
                                L"its default settings and leaves it as it is.",
                                path.c_str());
        } else {
            qmxcore::LogMessage(qmxcore::ELogSeverity::Error, "IniFile", __LINE__,
                                L"The settings file %s is larger than %d bytes, more than any "
                                L"settings file; the game runs on its default settings and "
                                L"leaves it as it is.",
                                path.c_str(), static_cast<int>(platform::kMaxProfileFileBytes));
        }
    }
    return true;
}

int CIniFile::ReadInt(const wchar_t* section, const wchar_t* key, int defaultValue) const {
    if (mPath.empty())
        return 0;
    return platform::GetPrivateProfileInt(Text(section), Text(key), defaultValue, mPath);
}

float CIniFile::ReadFloat(const wchar_t* section, const wchar_t* key, float defaultValue) const {
    if (mPath.empty())
        return 0;
    const std::wstring value =
        platform::GetPrivateProfileString(Text(section), Text(key), L"", 260, mPath);
    if (value.empty())
        return defaultValue;
    const std::string digits = qmxcore::ToUtf8(value);
    const char* begin = digits.c_str() + (digits[0] == '+' ? 1 : 0);
    float number = 0.0f;
    const auto result = std::from_chars(begin, digits.c_str() + digits.size(), number);
    // Text that is no number, or no finite one, must not become a volume of 0 or NaN.
    if (result.ptr == begin || result.ec != std::errc() || !std::isfinite(number))
        return defaultValue;
    return number;
}

int CIniFile::ReadString(const wchar_t* section, const wchar_t* key, wchar_t* out,
                         const wchar_t* defaultValue) const {
    if (mPath.empty() || !out)
        return 0;
    const std::wstring value = platform::GetPrivateProfileString(
        Text(section), Text(key), Text(defaultValue), kStringChars, mPath);
    std::wmemcpy(out, value.c_str(), value.size() + 1);
    return 1;
}

int CIniFile::WriteInt(const wchar_t* section, const wchar_t* key, int value) const {
    return WriteString(section, key, qmxcore::FormatWide(L"%d", value).c_str());
}

int CIniFile::WriteFloat(const wchar_t* section, const wchar_t* key, float value) const {
    return WriteString(section, key,
                       qmxcore::FormatWide(L"%f", static_cast<double>(value)).c_str());
}

int CIniFile::WriteString(const wchar_t* section, const wchar_t* key, const wchar_t* value) const {
    if (mPath.empty())
        return 0;
    if (mBatching) {
        mPending.push_back({Text(section), Text(key), Text(value)});
        return 1;
    }
    return Written(
        platform::WritePrivateProfileString(Text(section), Text(key), Text(value), mPath),
        mPath.c_str());
}

CIniFile::~CIniFile() {
    if (mBatching)
        EndBatch();
}

void CIniFile::BeginBatch() {
    mBatching = true;
}

int CIniFile::EndBatch() {
    mBatching = false;
    if (mPath.empty())
        return 0;
    if (mPending.empty())
        return 1;
    std::vector<platform::SProfileKey> keys;
    keys.swap(mPending);
    return Written(platform::WritePrivateProfileStrings(keys, mPath), mPath.c_str());
}

int CIniFile::Written(bool ok, const wchar_t* path) {
    if (ok) {
        gWriteFailureLogged = false;
        return 1;
    }
    if (!gWriteFailureLogged) {
        gWriteFailureLogged = true;
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, "IniFile", __LINE__,
                            L"Cannot write the settings file %s; settings are kept for this run "
                            L"only.",
                            path);
    }
    return 0;
}
