/*
 * Reads and writes the fixed-size text fields and list counts of profiles. Field sizes are in
 * bytes and cover 16-bit units including a closing 0, so the helpers count units rather than
 * characters.
 */
#include "Player/ProfileFields.h"

#include <algorithm>

#include "qmxcore/DebugLog.h"

namespace {

constexpr const char* kProfileFieldsSource = "Source/Player/ProfileFields";

// A character above 0xFFFF takes a surrogate pair, two units.
size_t UnitsOf(wchar_t c) {
    return static_cast<uint32_t>(c) > 0xFFFFu ? 2 : 1;
}

void LogCut(std::wstring_view text, size_t bytes) {
    qmxcore::LogMessage(qmxcore::ELogSeverity::Warning, kProfileFieldsSource, __LINE__,
                        L"Text %s is too long for its field of %d bytes and was cut",
                        std::wstring(text).c_str(), static_cast<int>(bytes));
}

}  // namespace

bool FitsTextField(const std::wstring& text, size_t bytes) {
    const size_t room = bytes / 2;  // units, the 0 unit included
    size_t units = 1;
    for (wchar_t c : text) {
        // A field of 8 bytes has room for 4 units: "abc" fits with its 0, while "abcd" reaches 5
        // and fails.
        units += UnitsOf(c);
        if (units > room)
            return false;
    }
    return true;
}

std::wstring CutToTextField(const std::wstring& text, size_t bytes) {
    const size_t room = bytes / 2;
    size_t units = 1;
    size_t keep = 0;
    for (wchar_t c : text) {
        // Tests the whole character first, so a surrogate pair is not split at the cut.
        if (units + UnitsOf(c) > room)
            break;
        units += UnitsOf(c);
        ++keep;
    }
    if (keep == text.size())
        return text;
    LogCut(text, bytes);
    return text.substr(0, keep);
}

void WriteTextField(qmxcore::CBinaryWriter& out, std::wstring_view text, size_t bytes) {
    if (!out.WriteFixedText(text, bytes))
        LogCut(text, bytes);
}

bool ReadTextField(qmxcore::CBinaryReader& in, std::wstring& text, size_t bytes) {
    return in.ReadFixedText(text, bytes);
}

bool ReadTextField(qmxcore::CBinaryReader& in, qmxcore::CSmallWString& text, size_t bytes) {
    // Read into a local first, so text keeps its old value when the read fails.
    std::wstring read;
    if (!ReadTextField(in, read, bytes))
        return false;
    text = read;
    return true;
}

void WriteListCount(qmxcore::CBinaryWriter& out, size_t count) {
    out.WriteUInt32(static_cast<uint32_t>(count));
}

bool ReadListCount(qmxcore::CBinaryReader& in, int32_t& count) {
    // Every entry of every list takes at least one byte.
    return in.ReadCount(count, 1);
}

// Limits a count taken from the stream by the bytes that are left: count 1000 with 200 bytes
// remaining and 10-byte entries gives 20.
size_t ListRoom(const qmxcore::CBinaryReader& in, int32_t count, size_t entryBytes) {
    if (count <= 0 || entryBytes == 0)
        return 0;
    return std::min(static_cast<size_t>(count), in.Remaining() / entryBytes);
}
