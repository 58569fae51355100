#include "qmxcore/BinaryStream.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "qmxcore/WideText.h"

namespace qmxcore {

namespace {

constexpr char16_t kNewline = 0x000A;
constexpr char16_t kReturn = 0x000D;
// What a lone surrogate half reads as (as FromUtf16 makes it).
constexpr char32_t kReplacementCharacter = 0xFFFD;

char16_t UnitAt(const uint8_t* p, size_t index) {
    return static_cast<char16_t>(p[2 * index] | (p[2 * index + 1] << 8));
}

}  // namespace

// ---- writer ----

void CBinaryWriter::WriteUInt32(uint32_t value) {
    for (int i = 0; i < 4; ++i)
        mBytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void CBinaryWriter::WriteInt32(int32_t value) {
    WriteUInt32(static_cast<uint32_t>(value));
}

void CBinaryWriter::WriteFloat(float value) {
    WriteUInt32(std::bit_cast<uint32_t>(value));
}

void CBinaryWriter::WriteBytes(const void* data, size_t size) {
    if (size == 0)
        return;
    const auto* p = static_cast<const uint8_t*>(data);
    mBytes.insert(mBytes.end(), p, p + size);
}

bool CBinaryWriter::WriteFixedText(const std::wstring& text, size_t bytes) {
    std::u16string units = ToUtf16(text);
    const size_t room = bytes / 2 > 0 ? bytes / 2 - 1 : 0;
    // A field of under two bytes cannot even hold the 0 unit: nothing fits.
    const bool cut = units.size() > room || bytes < 2;
    if (cut) {
        units.resize(room);
        // Never leave half a surrogate pair at the cut.
        if (!units.empty() && units.back() >= 0xD800 && units.back() <= 0xDBFF)
            units.pop_back();
    }
    const size_t start = mBytes.size();
    mBytes.resize(start + bytes, 0);
    for (size_t i = 0; i < units.size(); ++i) {
        mBytes[start + 2 * i] = static_cast<uint8_t>(units[i] & 0xFF);
        mBytes[start + 2 * i + 1] = static_cast<uint8_t>(units[i] >> 8);
    }
    return !cut;
}

bool CBinaryWriter::WriteLine(const std::wstring& text) {
    const std::u16string units = ToUtf16(text);
    if (units.size() > kMaxLineUnits)
        return false;
    for (char16_t u : units) {
        if (u == kNewline)
            return false;
    }
    mBytes.reserve(mBytes.size() + 2 * (units.size() + 1));
    for (char16_t u : units) {
        mBytes.push_back(static_cast<uint8_t>(u & 0xFF));
        mBytes.push_back(static_cast<uint8_t>(u >> 8));
    }
    mBytes.push_back(static_cast<uint8_t>(kNewline));
    mBytes.push_back(0);
    return true;
}

// ---- reader ----

bool CBinaryReader::Take(size_t size, const uint8_t*& out) {
    if (mFailed || size > mBytes.size() - mPos) {
        mFailed = true;
        return false;
    }
    out = mBytes.data() + mPos;
    mPos += size;
    return true;
}

bool CBinaryReader::ReadUInt32(uint32_t& value) {
    const uint8_t* p = nullptr;
    if (!Take(4, p))
        return false;
    value = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
            (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    return true;
}

bool CBinaryReader::ReadInt32(int32_t& value) {
    uint32_t bits = 0;
    if (!ReadUInt32(bits))
        return false;
    value = static_cast<int32_t>(bits);
    return true;
}

bool CBinaryReader::ReadFloat(float& value) {
    uint32_t bits = 0;
    if (!ReadUInt32(bits))
        return false;
    value = std::bit_cast<float>(bits);
    return true;
}

bool CBinaryReader::ReadBytes(void* out, size_t size) {
    const uint8_t* p = nullptr;
    if (!Take(size, p))
        return false;
    if (size > 0)
        std::memcpy(out, p, size);
    return true;
}

bool CBinaryReader::Skip(size_t size) {
    const uint8_t* p = nullptr;
    return Take(size, p);
}

bool CBinaryReader::ReadFixedText(std::wstring& text, size_t bytes) {
    const uint8_t* p = nullptr;
    if (!Take(bytes, p))
        return false;
    const size_t units = bytes / 2;
    for (size_t i = 0; i < units; ++i) {
        if (UnitAt(p, i) != 0)
            continue;
        std::u16string value(i, u'\0');
        for (size_t k = 0; k < i; ++k)
            value[k] = UnitAt(p, k);
        text = FromUtf16(value);
        return true;
    }
    mFailed = true;
    return false;
}

bool CBinaryReader::ReadLine(std::wstring& text) {
    if (mFailed)
        return false;
    const size_t available = (mBytes.size() - mPos) / 2;
    const uint8_t* p = mBytes.data() + mPos;
    // Room for the longest line, a '\r' before its newline, and the newline itself.
    const size_t scan = std::min(available, kMaxLineUnits + 2);
    // The newline unit is the byte 0x0A at an even offset with a 0 after it.
    size_t length = scan;
    for (const uint8_t* at = p; at < p + 2 * scan;) {
        const auto* hit = static_cast<const uint8_t*>(std::memchr(at, kNewline, p + 2 * scan - at));
        if (hit == nullptr)
            break;
        const size_t offset = static_cast<size_t>(hit - p);
        if (offset % 2 == 0 && hit[1] == 0) {
            length = offset / 2;
            break;
        }
        at = hit + 1;
    }
    if (length == scan) {
        mFailed = true;
        return false;
    }
    // Widened on the stack, the caller's string filled once from there: one allocation at
    // most, no temporaries.
    wchar_t units[kMaxLineUnits + 2];
    bool surrogates = false;
    for (size_t k = 0; k < length; ++k) {
        const char16_t unit = UnitAt(p, k);
        units[k] = static_cast<wchar_t>(unit);
        surrogates |= unit >= 0xD800 && unit <= 0xDFFF;
    }
    const size_t consumed = length + 1;
    if (length > 0 && units[length - 1] == kReturn)
        --length;
    if (length > kMaxLineUnits) {
        mFailed = true;
        return false;
    }
    if (surrogates) {
        // Pairs joined in place; a lone half reads as the replacement character.
        size_t out = 0;
        for (size_t k = 0; k < length; ++k) {
            const wchar_t unit = units[k];
            if (unit < 0xD800 || unit > 0xDFFF) {
                units[out++] = unit;
                continue;
            }
            const wchar_t next = k + 1 < length ? units[k + 1] : L'\0';
            if (unit <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF) {
                units[out++] =
                    static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                ++k;
            } else {
                units[out++] = static_cast<wchar_t>(kReplacementCharacter);
            }
        }
        length = out;
    }
    text.assign(units, length);
    mPos += 2 * consumed;
    return true;
}

bool CBinaryReader::ReadCount(int32_t& count, size_t minEntryBytes) {
    int32_t value = 0;
    if (!ReadInt32(value))
        return false;
    if (value <= 0) {
        count = 0;
        return true;
    }
    // An entry of no bytes still costs a loop turn: bound the count by the bytes left.
    const size_t perEntry = minEntryBytes > 0 ? minEntryBytes : 1;
    if (static_cast<size_t>(value) > (mBytes.size() - mPos) / perEntry) {
        mFailed = true;
        return false;
    }
    count = value;
    return true;
}

}  // namespace qmxcore
