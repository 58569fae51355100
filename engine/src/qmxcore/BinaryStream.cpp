#include "qmxcore/BinaryStream.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

#include "qmxcore/WideText.h"

namespace qmxcore {

namespace {

constexpr char16_t kNewline = 0x000A;
constexpr char16_t kReturn = 0x000D;
// What a lone surrogate half reads as (as FromUtf16 makes it).
constexpr char32_t kReplacementCharacter = 0xFFFD;

constexpr uint32_t kFirstSurrogate = 0xD800;
// Four units in one little-endian word: a lane per unit, for scanning four at a step.
constexpr uint64_t kLanes = 0x0001000100010001ull;

char16_t UnitAt(const uint8_t* p, size_t index) {
    return static_cast<char16_t>(p[2 * index] | (p[2 * index + 1] << 8));
}

// The top bit of each of the word's four units that is the newline, and perhaps of units
// above the first one: the lowest bit set marks the first newline exactly.
uint64_t NewlineLanes(uint64_t word) {
    const uint64_t x = word ^ (kLanes * kNewline);
    return (x - kLanes) & ~x & (kLanes * 0x8000);
}

bool HoldsNewline(uint64_t word) {
    return NewlineLanes(word) != 0;
}

// The word's four little-endian units widened into out[0..3].
void WidenFour(uint64_t word, wchar_t* out) {
#if defined(__SSE2__) && defined(__x86_64__)
    static_assert(sizeof(wchar_t) == 4, "a unit widens to 32 bits");
    const __m128i units = _mm_cvtsi64_si128(static_cast<long long>(word));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                     _mm_unpacklo_epi16(units, _mm_setzero_si128()));
#else
    for (int k = 0; k < 4; ++k)
        out[k] = static_cast<wchar_t>((word >> (16 * k)) & 0xFFFF);
#endif
}

// Surrogate pairs among `length` widened units joined in place; a lone half reads as the
// replacement character. Returns how many characters that made.
size_t JoinSurrogates(wchar_t* out, size_t length) {
    size_t joined = 0;
    for (size_t k = 0; k < length; ++k) {
        const wchar_t unit = out[k];
        if (unit < 0xD800 || unit > 0xDFFF) {
            out[joined++] = unit;
            continue;
        }
        const wchar_t next = k + 1 < length ? out[k + 1] : L'\0';
        if (unit <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF) {
            out[joined++] =
                static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
            ++k;
        } else {
            out[joined++] = static_cast<wchar_t>(kReplacementCharacter);
        }
    }
    return joined;
}

// `length` units at p widened into out[0..length), surrogate pairs joined; returns how
// many characters that made.
size_t WidenUnits(const uint8_t* p, wchar_t* out, size_t length) {
    size_t k = 0;
    uint32_t seen = 0;
#if defined(__SSE2__) && defined(__x86_64__)
    __m128i seenUnits = _mm_setzero_si128();
    for (; k + 8 <= length; k += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2 * k));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k),
                         _mm_unpacklo_epi16(units, _mm_setzero_si128()));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k + 4),
                         _mm_unpackhi_epi16(units, _mm_setzero_si128()));
        seenUnits = _mm_or_si128(seenUnits, units);
    }
    seenUnits = _mm_or_si128(seenUnits, _mm_unpackhi_epi64(seenUnits, seenUnits));
    const auto folded = static_cast<uint64_t>(_mm_cvtsi128_si64(seenUnits));
    const uint64_t halves = folded | (folded >> 32);
    seen = static_cast<uint32_t>((halves | (halves >> 16)) & 0xFFFF);
#endif
    for (; k < length; ++k) {
        const char16_t unit = UnitAt(p, k);
        out[k] = static_cast<wchar_t>(unit);
        seen |= unit;
    }
    return seen < kFirstSurrogate ? length : JoinSurrogates(out, length);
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

bool CBinaryWriter::WriteFixedText(std::wstring_view text, size_t bytes) {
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

bool CBinaryWriter::WriteLine(std::wstring_view text) {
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

bool CBinaryReader::FindLine(size_t& length, size_t& consumed) {
    if (mFailed)
        return false;
    const size_t available = (mBytes.size() - mPos) / 2;
    const uint8_t* p = mBytes.data() + mPos;
    // Room for the longest line, a '\r' before its newline, and the newline itself.
    const size_t scan = std::min(available, kMaxLineUnits + 2);
    size_t at = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // Four units a step while none of them is the newline.
        for (; at + 4 <= scan; at += 4) {
            uint64_t word = 0;
            std::memcpy(&word, p + 2 * at, sizeof(word));
            if (HoldsNewline(word))
                break;
        }
    }
    while (at < scan && UnitAt(p, at) != kNewline)
        ++at;
    if (at == scan) {
        mFailed = true;
        return false;
    }
    consumed = at + 1;
    length = at > 0 && UnitAt(p, at - 1) == kReturn ? at - 1 : at;
    if (length > kMaxLineUnits) {
        mFailed = true;
        return false;
    }
    return true;
}

size_t CBinaryReader::WidenLine(wchar_t* out, size_t length) const {
    const uint8_t* p = mBytes.data() + mPos;
    // A loop of known length, so the compiler widens many units a step.
    uint32_t seen = 0;
    for (size_t k = 0; k < length; ++k) {
        const uint32_t unit =
            static_cast<uint32_t>(p[2 * k]) | (static_cast<uint32_t>(p[2 * k + 1]) << 8);
        out[k] = static_cast<wchar_t>(unit);
        seen |= unit;
    }
    return seen < kFirstSurrogate ? length : JoinSurrogates(out, length);
}

bool CBinaryReader::ReadShortLine(wchar_t* out, size_t room, size_t& length) {
    const uint8_t* p = mBytes.data() + mPos;
    room = std::min((mBytes.size() - mPos) / 2, room);
    uint64_t seen = 0;
    size_t at = 0;
    size_t newline = room;
#if defined(__SSE2__) && defined(__x86_64__)
    // Eight units a step: a scene's names end within two steps.
    const __m128i newlines = _mm_set1_epi16(static_cast<short>(kNewline));
    __m128i seenUnits = _mm_setzero_si128();
    for (; at + 8 <= room; at += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2 * at));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at),
                         _mm_unpacklo_epi16(units, _mm_setzero_si128()));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at + 4),
                         _mm_unpackhi_epi16(units, _mm_setzero_si128()));
        seenUnits = _mm_or_si128(seenUnits, units);
        const int lanes = _mm_movemask_epi8(_mm_cmpeq_epi16(units, newlines));
        if (lanes != 0) {
            newline = at + static_cast<size_t>(std::countr_zero(static_cast<unsigned>(lanes))) / 2;
            break;
        }
    }
    seenUnits = _mm_or_si128(seenUnits, _mm_unpackhi_epi64(seenUnits, seenUnits));
    seen = static_cast<uint64_t>(_mm_cvtsi128_si64(seenUnits));
#endif
    if constexpr (std::endian::native == std::endian::little) {
        for (; newline == room && at + 4 <= room; at += 4) {
            uint64_t word = 0;
            std::memcpy(&word, p + 2 * at, sizeof(word));
            WidenFour(word, out + at);
            seen |= word;
            const uint64_t lanes = NewlineLanes(word);
            if (lanes != 0) {
                newline = at + static_cast<size_t>(std::countr_zero(lanes)) / 16;
                break;
            }
        }
    }
    for (; newline == room && at < room; ++at) {
        const char16_t unit = UnitAt(p, at);
        if (unit == kNewline)
            newline = at;
        else
            out[at] = static_cast<wchar_t>(unit);
        seen |= unit;
    }
    if (newline == room)
        return false;
    // The '\r' test reads the source: out[] was just written by wide stores, and a narrow
    // load from inside one of them waits for the store to retire.
    length = newline > 0 && UnitAt(p, newline - 1) == kReturn ? newline - 1 : newline;
    // Any unit seen at or past the first surrogate half, even one after the newline.
    const uint64_t folded = seen | (seen >> 32);
    if (((folded | (folded >> 16)) & 0xFFFF) >= kFirstSurrogate)
        length = JoinSurrogates(out, length);
    mPos += 2 * (newline + 1);
    return true;
}

bool CBinaryReader::ReadLine(std::wstring& text) {
    if (mFailed)
        return false;
    wchar_t shortLine[kShortLineRoom];
    size_t length = 0;
    if (ReadShortLine(shortLine, kShortLineRoom, length)) {
        text.assign(shortLine, length);
        return true;
    }
    size_t consumed = 0;
    if (!FindLine(length, consumed))
        return false;
    // Sized once and filled in place: no temporaries.
    text.resize(length);
    text.resize(WidenLine(text.data(), length));
    mPos += 2 * consumed;
    return true;
}

// A short line is widened straight into the text's inline room, the terminating 0's slot
// with it, which the final resize writes again.
bool CBinaryReader::ReadLine(CSmallWString& text) {
    if (mFailed)
        return false;
    size_t length = 0;
    if (ReadShortLine(text.ResizeForOverwrite(CSmallWString::kInlineChars),
                      CSmallWString::kInlineChars + 1, length)) {
        text.ResizeForOverwrite(length);
        return true;
    }
    size_t consumed = 0;
    if (!FindLine(length, consumed)) {
        text.clear();
        return false;
    }
    text.ResizeForOverwrite(WidenLine(text.ResizeForOverwrite(length), length));
    mPos += 2 * consumed;
    return true;
}

bool CBinaryReader::ReadLines(CSmallWString* const* texts, size_t count) {
    constexpr size_t kBatch = 64;
    for (; count > kBatch; texts += kBatch, count -= kBatch) {
        if (!ReadLines(texts, kBatch))
            return false;
    }
    if (mFailed)
        return false;
    const uint8_t* p = mBytes.data() + mPos;
    const size_t available = (mBytes.size() - mPos) / 2;
    size_t ends[kBatch];
    size_t found = 0;
    size_t at = 0;
#if defined(__SSE2__) && defined(__x86_64__)
    const __m128i newlines = _mm_set1_epi16(static_cast<short>(kNewline));
    for (; found < count && at + 8 <= available; at += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2 * at));
        auto lanes = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(units, newlines)));
        for (; lanes != 0 && found < count; lanes &= lanes - 1, lanes &= lanes - 1)
            ends[found++] = at + static_cast<size_t>(std::countr_zero(lanes)) / 2;
    }
#endif
    for (; found < count && at < available; ++at) {
        if (UnitAt(p, at) == kNewline)
            ends[found++] = at;
    }
    // A missing newline or a line near the longest allowed: ReadLine says how it fails.
    bool plain = found == count;
    for (size_t i = 0, start = 0; plain && i < count; start = ends[i++] + 1)
        plain = ends[i] - start <= kMaxLineUnits;
    if (!plain) {
        for (size_t i = 0; i < count; ++i) {
            if (!ReadLine(*texts[i]))
                return false;
        }
        return true;
    }
    size_t start = 0;
    for (size_t i = 0; i < count; start = ends[i++] + 1) {
        const size_t raw = ends[i] - start;
        const size_t length = raw > 0 && UnitAt(p, ends[i] - 1) == kReturn ? raw - 1 : raw;
        CSmallWString& text = *texts[i];
        const size_t made = WidenUnits(p + 2 * start, text.ResizeForOverwrite(length), length);
        if (made != length)
            text.ResizeForOverwrite(made);
    }
    mPos += 2 * start;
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
