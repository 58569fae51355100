/*
 * The binary reader and writer are checked against each other and against bytes built by hand, so
 * that a mistake shared by both still shows. Text is stored as little-endian UTF-16, either as a
 * line ended by a newline or as a field of fixed size ended by a zero unit. Much of the work goes
 * into the reader's fast paths, which must give the same text for std::wstring, CSmallWString and
 * batches of lines. A stream carries no type marks, so reads must follow the order of the writes,
 * and the first failed read makes all later ones fail.
 */
#include "qmxcore/BinaryStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "qmxcore/WideText.h"

namespace {

using qmxcore::CBinaryReader;
using qmxcore::CBinaryWriter;
using qmxcore::kMaxLineUnits;

// Puts the low byte first without using the writer under test: U+0436 becomes 36 04.
std::vector<uint8_t> Utf16Bytes(const std::u16string& units) {
    std::vector<uint8_t> bytes;
    for (char16_t u : units) {
        bytes.push_back(static_cast<uint8_t>(u & 0xFF));
        bytes.push_back(static_cast<uint8_t>(u >> 8));
    }
    return bytes;
}

TEST(BinaryStream, EveryKindRoundTrips) {
    CBinaryWriter w;
    w.WriteInt32(-123456);
    w.WriteInt32(std::numeric_limits<int32_t>::min());
    w.WriteUInt32(0xDEADBEEF);
    w.WriteFloat(3.25f);
    w.WriteFloat(-0.0f);
    const uint8_t raw[3] = {1, 2, 3};
    w.WriteBytes(raw, sizeof raw);
    // The text takes 8 units, since the emoji needs two: 16 bytes plus 2 for the zero unit. The
    // rest of the 64 bytes is padding, which the reader must pass over to find the next line.
    EXPECT_TRUE(w.WriteFixedText(L"Ann\u00e9e \U0001F600", 64));
    EXPECT_TRUE(w.WriteLine(L"step_01 \u0436"));
    EXPECT_TRUE(w.WriteLine(L""));
    // A count of 2 followed by two four-byte entries. ReadCount below compares 2 * 4 with the 8
    // bytes left, and Skip(8) then lands exactly on the end.
    w.WriteInt32(2);
    w.WriteInt32(7);
    w.WriteInt32(8);

    CBinaryReader r(w.Bytes());
    int32_t i = 0;
    uint32_t u = 0;
    float f = 0;
    uint8_t back[3] = {};
    std::wstring text;
    ASSERT_TRUE(r.ReadInt32(i));
    EXPECT_EQ(i, -123456);
    ASSERT_TRUE(r.ReadInt32(i));
    EXPECT_EQ(i, std::numeric_limits<int32_t>::min());
    ASSERT_TRUE(r.ReadUInt32(u));
    EXPECT_EQ(u, 0xDEADBEEFu);
    ASSERT_TRUE(r.ReadFloat(f));
    EXPECT_EQ(f, 3.25f);
    ASSERT_TRUE(r.ReadFloat(f));
    // -0.0f compares equal to 0.0f, so only the sign bit shows that the value survived.
    EXPECT_TRUE(std::signbit(f));
    ASSERT_TRUE(r.ReadBytes(back, sizeof back));
    EXPECT_EQ(back[2], 3);
    ASSERT_TRUE(r.ReadFixedText(text, 64));
    EXPECT_EQ(text, L"Ann\u00e9e \U0001F600");
    ASSERT_TRUE(r.ReadLine(text));
    EXPECT_EQ(text, L"step_01 \u0436");
    ASSERT_TRUE(r.ReadLine(text));
    EXPECT_EQ(text, L"");
    int32_t count = -1;
    ASSERT_TRUE(r.ReadCount(count, 4));
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(r.Skip(8));
    EXPECT_TRUE(r.AtEnd());
    EXPECT_FALSE(r.Failed());
}

// Lines are decoded in place: a surrogate pair is one character, a lone half the
// replacement character, as the UTF-16 converter reads them.
TEST(BinaryStream, LineSurrogatesReadAsTheConverterReadsThem) {
    struct SCase {
        std::u16string units;
        std::wstring text;
    };
    // Halves pair only when a high one is directly followed by a low one. With 'a' between them
    // both are lone, and in D83D D83D DE00 the first is lone while the second pairs with DE00.
    const SCase cases[] = {
        {{u'a', 0xD83D, 0xDE00, u'b'}, L"a\U0001F600b"},
        {{0xD83D, 0xDE00, 0xD83D, 0xDE01}, L"\U0001F600\U0001F601"},
        {{u'a', 0xD83D}, L"a\uFFFD"},
        {{0xDE00, u'a'}, L"\uFFFDa"},
        {{0xD83D, u'a', 0xDE00}, L"\uFFFDa\uFFFD"},
        {{0xD83D, 0xD83D, 0xDE00}, L"\uFFFD\U0001F600"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::vector<int>(c.units.begin(), c.units.end())));
        const auto bytes = Utf16Bytes(c.units + u"\r\nnext\n");
        CBinaryReader r(bytes);
        // The strings start with old content, so a reader that appended or left a tail behind
        // would be noticed.
        std::wstring text = L"old text";
        ASSERT_TRUE(r.ReadLine(text));
        EXPECT_EQ(text, c.text);
        ASSERT_TRUE(r.ReadLine(text));
        // Reading the next line proves that the first read stopped just past its newline, whatever
        // the surrogates before it were.
        EXPECT_EQ(text, L"next");
        CBinaryReader small(bytes);
        qmxcore::CSmallWString name = L"an old name longer than the inline room";
        ASSERT_TRUE(small.ReadLine(name));
        EXPECT_EQ(name, c.text);
        ASSERT_TRUE(small.ReadLine(name));
        EXPECT_EQ(name, L"next");
    }
}

// The newline is found several units a step: lines of every length around those steps and
// the inline room of a short name, and units holding the newline's byte that are not the
// newline, read alike into both kinds of string.
TEST(BinaryStream, LinesOfEveryLengthReadAlikeIntoBothStrings) {
    // The newline is the unit 0x000A, bytes 0A 00. These units hold 0A in one byte or both, and
    // two 0x0A00 in a row give 00 0A 00 0A, where 0A 00 appears at an odd offset. A search must
    // compare whole, aligned units.
    const char16_t lookalikes[] = {u'a', 0x0A0A, 0x0A00, 0x010A, 0x0D0A, u'\r'};
    for (const char16_t filler : lookalikes) {
        for (size_t length = 0; length <= qmxcore::CSmallWString::kInlineChars + 9; ++length) {
            SCOPED_TRACE(testing::Message() << "filler " << int(filler) << " length " << length);
            std::u16string line(length, filler);
            // Every third unit becomes a letter that depends on its place, so a block copied
            // twice, dropped or shifted changes the text.
            for (size_t k = 0; k < length; k += 3)
                line[k] = static_cast<char16_t>(u'A' + k % 26);
            const auto bytes = Utf16Bytes(line + u"\n" + line + u"\r\n");
            // Copying unit by unit is a correct expectation only because none of the fillers is a
            // surrogate.
            std::wstring expected(line.begin(), line.end());
            CBinaryReader wide(bytes);
            CBinaryReader small(bytes);
            std::wstring text;
            qmxcore::CSmallWString name;
            for (int pass = 0; pass < 2; ++pass) {
                ASSERT_TRUE(wide.ReadLine(text));
                ASSERT_TRUE(small.ReadLine(name));
                // A '\r' before the newline is dropped: the first line's own last one, the
                // one added after the second.
                const bool ownReturn = !expected.empty() && expected.back() == L'\r';
                // Only one '\r' is dropped. With the '\r' filler and length 3 the line is "A\r\r":
                // the first pass gives "A\r", while the second, which has an extra '\r' added,
                // gives "A\r\r" back.
                const std::wstring want =
                    pass == 0 && ownReturn ? expected.substr(0, expected.size() - 1) : expected;
                EXPECT_EQ(text, want) << pass;
                EXPECT_EQ(name, want) << pass;
            }
            EXPECT_TRUE(wide.AtEnd());
            EXPECT_TRUE(small.AtEnd());
        }
    }
}

// Lines are widened several units a step: a pair or a lone half at every place around those
// steps and the inline room, and a half just past the newline, read as the converter reads
// them, into both kinds of string.
TEST(BinaryStream, SurrogatesAtEveryPlaceReadAlikeIntoBothStrings) {
    const std::u16string halves[] = {{0xD83D, 0xDE00}, {0xD83D}, {0xDE00}};
    for (const std::u16string& half : halves) {
        // The range runs past the inline room, so the half falls before, on and after the point
        // where a short name outgrows it.
        for (size_t at = 0; at <= qmxcore::CSmallWString::kInlineChars + 5; ++at) {
            SCOPED_TRACE(testing::Message() << "units " << half.size() << " at " << at);
            std::u16string line(at, u'x');
            line += half + u"y";
            // The second line begins with the half, directly after the first newline. A reader
            // that handles several units at once may load it early, but must not let it change the
            // first line.
            const auto bytes = Utf16Bytes(line + u"\n" + half + u"\n");
            // The converter itself supplies the expected text, so this test demands agreement with
            // it and not a particular replacement.
            const std::wstring expected = qmxcore::FromUtf16(line);
            CBinaryReader wide(bytes);
            CBinaryReader small(bytes);
            std::wstring text;
            qmxcore::CSmallWString name;
            ASSERT_TRUE(wide.ReadLine(text));
            ASSERT_TRUE(small.ReadLine(name));
            EXPECT_EQ(text, expected);
            EXPECT_EQ(name, expected);
            ASSERT_TRUE(wide.ReadLine(text));
            ASSERT_TRUE(small.ReadLine(name));
            EXPECT_EQ(text, qmxcore::FromUtf16(half));
            EXPECT_EQ(name, text);
            EXPECT_TRUE(small.AtEnd());
        }
    }
}

// ReadLines finds a batch's newlines before it copies a line; it must read every stream
// exactly as that many ReadLine calls do: the same texts, the same stop on a bad line, the
// same position after.
TEST(BinaryStream, ReadLinesReadsAsReadLineOneByOne) {
    std::u16string many;
    for (size_t i = 0; i < 150; ++i) {
        std::u16string line(i % 41, static_cast<char16_t>(u'a' + i % 26));
        if (i % 7 == 3 && !line.empty())
            line[line.size() / 2] = 0x0A0A;  // holds the newline's byte, is not one
        if (i % 11 == 5)
            line += std::u16string{0xD83D, 0xDE00};
        if (i % 13 == 6)
            line += u"\r";
        many += line + u"\n";
    }
    const std::u16string longest(kMaxLineUnits, u'l');
    // lines is how many are asked for, which may be more than the stream holds. The row with a
    // line too long puts a good line on either side, so the batch must deliver the first and stop
    // before the last.
    const struct {
        const char* what;
        std::u16string units;
        size_t lines;
        bool oddByte;
    } cases[] = {
        {"more than one batch", many, 150, false},
        {"fewer asked than there are", many, 70, false},
        {"no lines asked", many, 0, false},
        {"longest lines", longest + u"\n" + longest + u"\r\n" + u"x\n", 3, false},
        {"a line too long", u"a\n" + longest + u"ll\n" + u"b\n", 3, false},
        {"the last newline missing", u"a\nb\nc", 3, false},
        {"a lone half at the end", u"a\n" + std::u16string{0xD83D} + u"\n", 2, false},
        {"an odd byte after the last line", u"a\nb\n", 3, true},
        {"nothing", u"", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto bytes = Utf16Bytes(c.units);
        // A single 0A is half a newline unit, so the third line asked for has no ending and must
        // fail.
        if (c.oddByte)
            bytes.push_back(0x0A);
        CBinaryReader oneByOne(bytes);
        CBinaryReader batched(bytes);
        // Both lists start with the same marker text, so the comparison also covers the entries
        // after a failure, which must be left as they were.
        std::vector<qmxcore::CSmallWString> expected(c.lines, L"untouched");
        std::vector<qmxcore::CSmallWString> got(c.lines, L"untouched");
        bool ok = true;
        // Stops at the first failure, as the batch must. With no lines asked for, ok stays true,
        // so an empty batch counts as a success.
        for (size_t i = 0; ok && i < c.lines; ++i)
            ok = oneByOne.ReadLine(expected[i]);
        // The batch call takes pointers to the strings, so got must not be resized after this
        // point.
        std::vector<qmxcore::CSmallWString*> texts;
        for (auto& text : got)
            texts.push_back(&text);
        EXPECT_EQ(batched.ReadLines(texts.data(), texts.size()), ok);
        EXPECT_EQ(got, expected);
        EXPECT_EQ(batched.Position(), oneByOne.Position());
        EXPECT_EQ(batched.Failed(), oneByOne.Failed());
    }
}

TEST(BinaryStream, LittleEndianLayout) {
    CBinaryWriter w;
    w.WriteInt32(0x01020304);
    w.WriteFloat(1.0f);
    // Fixes the byte order, which a round trip cannot do if reader and writer are wrong in the
    // same way. 1.0f is 0x3F800000, stored as 00 00 80 3F.
    EXPECT_EQ(w.Bytes(), (std::vector<uint8_t>{4, 3, 2, 1, 0, 0, 0x80, 0x3F}));
}

TEST(BinaryStream, LineOfTheLongestLengthReadsAndOneMoreIsRefused) {
    std::u16string longest(kMaxLineUnits, u'a');
    auto bytes = Utf16Bytes(longest + u"\n");
    CBinaryReader ok(bytes);
    std::wstring text;
    ASSERT_TRUE(ok.ReadLine(text));
    EXPECT_EQ(text.size(), kMaxLineUnits);
    EXPECT_TRUE(ok.AtEnd());

    // With a "\r\n" ending the '\r' is not part of the text.
    bytes = Utf16Bytes(longest + u"\r\n");
    CBinaryReader crlf(bytes);
    ASSERT_TRUE(crlf.ReadLine(text));
    EXPECT_EQ(text, std::wstring(kMaxLineUnits, L'a'));

    // One unit above the limit, this time a letter and not a '\r', so the line is refused although
    // its newline is present.
    bytes = Utf16Bytes(longest + u"a\n");
    CBinaryReader tooLong(bytes);
    EXPECT_FALSE(tooLong.ReadLine(text));
    EXPECT_TRUE(tooLong.Failed());

    CBinaryWriter w;
    EXPECT_TRUE(w.WriteLine(std::wstring(kMaxLineUnits, L'b')));
    const size_t size = w.Size();
    EXPECT_FALSE(w.WriteLine(std::wstring(kMaxLineUnits + 1, L'b')));
    // An embedded newline would read back as two lines and shift everything after it, so the
    // writer refuses the text.
    EXPECT_FALSE(w.WriteLine(L"two\nlines"));
    EXPECT_EQ(w.Size(), size);  // refused lines write nothing
}

// Each row: bytes that a reader must refuse, and how it is asked to read them.
struct BadInput {
    // Becomes the suffix of the test's name, so it must be unique within the table and made of
    // letters, digits or underscores.
    const char* name;
    std::vector<uint8_t> bytes;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    bool (*read)(CBinaryReader&);
};

class BinaryStreamBadInput : public ::testing::TestWithParam<BadInput> {};

TEST_P(BinaryStreamBadInput, FailsAndStaysFailed) {
    const BadInput& input = GetParam();
    CBinaryReader r(input.bytes);
    EXPECT_FALSE(input.read(r));
    EXPECT_TRUE(r.Failed());
    EXPECT_EQ(r.Remaining(), 0u);
    int32_t value = 0;
    // Some rows leave enough bytes for an integer, such as the 8 after the count that is too
    // large. The read must still fail, because the failure sticks.
    EXPECT_FALSE(r.ReadInt32(value));
    std::wstring text;
    EXPECT_FALSE(r.ReadLine(text));
}

// The rows cover missing terminators, data cut short and sizes that mislead arithmetic. The last
// row skips 1 byte first, so adding the largest size_t to that position would wrap to 0 and slip
// through a check that uses the sum.
const BadInput kBadInputs[] = {
    {"LineWithoutNewline", Utf16Bytes(u"no end"),
     [](CBinaryReader& r) {
         std::wstring t;
         return r.ReadLine(t);
     }},
    {"LineCutInsideAUnit",
     {'a', 0, 'b'},
     [](CBinaryReader& r) {
         std::wstring t;
         return r.ReadLine(t);
     }},
    {"ShortNameWithoutNewline", Utf16Bytes(u"no end"),
     [](CBinaryReader& r) {
         qmxcore::CSmallWString t;
         return r.ReadLine(t);
     }},
    {"NameLongerThanItsRoomWithoutNewline", Utf16Bytes(std::u16string(40, u'n')),
     [](CBinaryReader& r) {
         qmxcore::CSmallWString t;
         return r.ReadLine(t);
     }},
    {"FixedFieldWithoutZeroUnit", Utf16Bytes(u"abcd"),
     [](CBinaryReader& r) {
         std::wstring t;
         // The four letters fill all 8 bytes, leaving no zero unit inside the field.
         return r.ReadFixedText(t, 8);
     }},
    {"FixedFieldPastEnd", Utf16Bytes(u"ab"),
     [](CBinaryReader& r) {
         std::wstring t;
         return r.ReadFixedText(t, 8);
     }},
    {"CountLargerThanBytesLeft",
     {3, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8},
     [](CBinaryReader& r) {
         int32_t n = 0;
         // Three entries of 4 bytes need 12, but only 8 follow the count.
         return r.ReadCount(n, 4);
     }},
    {"HugeCountOfEmptyEntries",
     {0xFF, 0xFF, 0xFF, 0x7F, 1, 2},
     [](CBinaryReader& r) {
         int32_t n = 0;
         // The count is 2147483647 and the entries take 0 bytes, so count times size is 0 and
         // would fit anywhere. The count needs a limit of its own, or the caller would loop over
         // or allocate billions of entries.
         return r.ReadCount(n, 0);
     }},
    {"IntPastEnd",
     {1, 2, 3},
     [](CBinaryReader& r) {
         int32_t n = 0;
         return r.ReadInt32(n);
     }},
    {"SkipPastEnd", {1, 2, 3}, [](CBinaryReader& r) { return r.Skip(4); }},
    {"BytesPastEnd",
     {1, 2, 3},
     [](CBinaryReader& r) {
         uint8_t out[8];
         return r.ReadBytes(out, sizeof out);
     }},
    {"HugeSkipDoesNotWrap",
     {1, 2, 3},
     [](CBinaryReader& r) { return r.Skip(1) && r.Skip(std::numeric_limits<size_t>::max()); }},
};

INSTANTIATE_TEST_SUITE_P(Table, BinaryStreamBadInput, ::testing::ValuesIn(kBadInputs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BinaryStream, CountEdgesReadAsTheGameMeansThem) {
    // A negative count means none; a count that exactly fits is accepted.
    CBinaryWriter w;
    w.WriteInt32(-5);
    w.WriteInt32(2);
    w.WriteInt32(10);
    w.WriteInt32(20);
    CBinaryReader r(w.Bytes());
    int32_t count = 99;
    ASSERT_TRUE(r.ReadCount(count, 4));
    EXPECT_EQ(count, 0);
    ASSERT_TRUE(r.ReadCount(count, 4));
    EXPECT_EQ(count, 2);
    // ReadCount consumes only the count itself. Two counts take 8 of the 16 bytes, and the entries
    // remain for the caller.
    EXPECT_EQ(r.Remaining(), 8u);
}

TEST(BinaryStream, WriterCutsOverLongFixedTextSoItsZeroUnitFits) {
    CBinaryWriter w;
    // Eight bytes hold 4 units, so three letters and the zero unit fit. The false result reports
    // the cut, yet the whole field is written, which keeps whatever follows at its proper offset.
    EXPECT_FALSE(w.WriteFixedText(L"abcdefgh", 8));
    ASSERT_EQ(w.Size(), 8u);
    EXPECT_EQ(w.Bytes(), (std::vector<uint8_t>{'a', 0, 'b', 0, 'c', 0, 0, 0}));

    // A cut never splits a surrogate pair.
    CBinaryWriter pair;
    // There is room for three units before the zero, but the third would be the first half of the
    // emoji, so the cut moves back to "ab".
    EXPECT_FALSE(pair.WriteFixedText(L"ab\U0001F600", 8));
    CBinaryReader r(pair.Bytes());
    std::wstring text;
    ASSERT_TRUE(r.ReadFixedText(text, 8));
    EXPECT_EQ(text, L"ab");

    // A field too small for the 0 unit holds nothing readable.
    CBinaryWriter tiny;
    EXPECT_FALSE(tiny.WriteFixedText(L"", 1));
    EXPECT_EQ(tiny.Size(), 1u);

    // Text that fits exactly with its 0 unit is not cut.
    CBinaryWriter exact;
    EXPECT_TRUE(exact.WriteFixedText(L"abc", 8));
}

TEST(BinaryStream, FixedFieldEndsAtTheFirstZeroUnit) {
    // The length is given explicitly because a literal read as a zero-terminated string would stop
    // after "ab".
    auto bytes = Utf16Bytes(std::u16string(u"ab\0zz", 5));
    bytes.resize(bytes.size() + 2, 0xEE);  // whatever follows the 0 unit is padding
    CBinaryReader r(bytes);
    std::wstring text;
    ASSERT_TRUE(r.ReadFixedText(text, bytes.size()));
    EXPECT_EQ(text, L"ab");
    // The read uses up the whole field of 12 bytes, not just the 6 up to and including the zero
    // unit.
    EXPECT_TRUE(r.AtEnd());
}

}  // namespace
