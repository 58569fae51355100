#pragma once
// Little-endian binary forms of the game's files: int32/uint32/float, fixed UTF-16LE text
// fields, and UTF-16LE lines ended by a newline unit. Writers append to a memory buffer
// (one file write per save); readers work over a byte span and never read past its end.
// A failed read leaves the reader failed: every later read fails too.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qmxcore/SmallWString.h"

namespace qmxcore {

// Longest text a binary line may hold, in UTF-16 units, without its newline.
constexpr size_t kMaxLineUnits = 258;

class CBinaryWriter {
public:
    void WriteInt32(int32_t value);
    void WriteUInt32(uint32_t value);
    void WriteFloat(float value);
    void WriteBytes(const void* data, size_t size);
    // A fixed field of `bytes` bytes: the text's UTF-16LE units, a 0 unit, zero padding.
    // A text too long for the field is cut so its 0 unit fits; returns false when cut.
    bool WriteFixedText(std::wstring_view text, size_t bytes);
    // UTF-16LE units of the text and a newline unit (0x000A). Returns false (and writes
    // nothing) when the text is longer than kMaxLineUnits or holds a newline.
    bool WriteLine(std::wstring_view text);

    const std::vector<uint8_t>& Bytes() const { return mBytes; }
    std::vector<uint8_t>& Bytes() { return mBytes; }
    size_t Size() const { return mBytes.size(); }

private:
    std::vector<uint8_t> mBytes;
};

class CBinaryReader {
public:
    explicit CBinaryReader(std::span<const uint8_t> bytes) : mBytes(bytes) {}

    // Inline: a scene's twin holds thousands of them.
    bool ReadUInt32(uint32_t& value) {
        if (mFailed || mBytes.size() - mPos < 4)
            return Fail();
        const uint8_t* p = mBytes.data() + mPos;
        value = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
        mPos += 4;
        return true;
    }
    bool ReadInt32(int32_t& value) {
        uint32_t bits = 0;
        if (!ReadUInt32(bits))
            return false;
        value = static_cast<int32_t>(bits);
        return true;
    }
    bool ReadFloat(float& value);
    bool ReadBytes(void* out, size_t size);
    bool Skip(size_t size);
    // A fixed field of `bytes` bytes; the text ends at the first 0 unit. A field without a
    // 0 unit fails the read.
    bool ReadFixedText(std::wstring& text, size_t bytes);
    // Units up to the newline unit. Fails at the end of the data before a newline, or when
    // the line is longer than kMaxLineUnits. A trailing '\r' unit is dropped. A failed read
    // leaves a std::wstring as it was and a CSmallWString empty.
    bool ReadLine(std::wstring& text);
    bool ReadLine(CSmallWString& text);
    // `count` lines into *texts[0..count), as that many ReadLine calls read them, fails
    // included; but every newline is found in one pass first, so no line's copy waits for
    // the one before it to find its end.
    bool ReadLines(CSmallWString* const* texts, size_t count);
    // A signed count; negative reads as 0 (the game's "0 or less means none"). Fails when
    // the count could not hold even `minEntryBytes` per entry in the bytes left, so no
    // caller ever loops or allocates from a hostile count. A minEntryBytes of 0 counts as 1.
    bool ReadCount(int32_t& count, size_t minEntryBytes);

    size_t Remaining() const { return mFailed ? 0 : mBytes.size() - mPos; }
    size_t Position() const { return mPos; }
    bool Failed() const { return mFailed; }
    bool AtEnd() const { return mPos >= mBytes.size(); }

private:
    // The line at the read position: its units without the newline and a dropped '\r', and
    // the units it takes with its newline. False (the reader failed) when there is none.
    bool FindLine(size_t& length, size_t& consumed);
    // Room of the buffer a short line is read into on its way to a std::wstring.
    static constexpr size_t kShortLineRoom = 32;
    // A line whose newline lies within `room` units, scanned and widened into `out` in one
    // pass, several units a step; `out` holds `room` characters and may get units past the
    // newline. False, the position kept, when the line is longer or has no newline.
    bool ReadShortLine(wchar_t* out, size_t room, size_t& length);
    // The line's `length` units at the read position widened into `out`, surrogate pairs
    // joined; returns how many characters that made.
    size_t WidenLine(wchar_t* out, size_t length) const;
    bool Take(size_t size, const uint8_t*& out);
    bool Fail() {
        mFailed = true;
        return false;
    }
    std::span<const uint8_t> mBytes;
    size_t mPos = 0;
    bool mFailed = false;
};

}  // namespace qmxcore
