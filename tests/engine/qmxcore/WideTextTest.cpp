#include "qmxcore/Format.h"
#include "qmxcore/WideText.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace qmxcore;

TEST(WideText, RoundTripsThroughUtf8AndUtf16) {
    const std::wstring samples[] = {L"", L"Lantern", L"Пристань", L"a\U0001F56Fb", L"é\u20ac"};
    for (const auto& s : samples) {
        EXPECT_EQ(FromUtf8(ToUtf8(s)), s);
        EXPECT_EQ(FromUtf16(ToUtf16(s)), s);
    }
    EXPECT_EQ(ToUtf16(L"\U0001F56F").size(), 2u);
}

TEST(WideText, BrokenInputBecomesReplacementCharacters) {
    EXPECT_EQ(FromUtf8("a\xff"
                       "b"),
              L"a\uFFFDb");
    EXPECT_EQ(FromUtf8("\xe2\x82"), L"\uFFFD");
    const char16_t lone[] = {0xD800, u'x', 0};
    EXPECT_EQ(FromUtf16(lone), L"\uFFFDx");
}

// The XML loader trusts IsValidUtf8 in place of the round trip, so the two must agree on
// every kind of broken sequence, wherever it falls against the eight-byte ASCII steps.
TEST(WideText, Utf8CheckAgreesWithTheRoundTrip) {
    const std::string_view cases[] = {
        "",
        "plain ascii, longer than one step",
        std::string_view("nul\0inside", 11),
        "\xc3\xa9\xe2\x82\xac\xf0\x9f\x95\xaf",  // two, three and four bytes
        "\xef\xbf\xbd",                          // U+FFFD itself is valid
        "\xff",                                  // no lead byte
        "\x80",                                  // a lone continuation
        "\xc3",                                  // cut at the end
        "abcdefg\xe2\x82",                       // cut across a step
        "\xe2\x28\xa1",                          // a continuation missing
        "\xc0\xaf",                              // overlong
        "\xe0\x80\xaf",                          // overlong
        "\xed\xa0\x80",                          // a surrogate half
        "\xf4\x90\x80\x80",                      // past U+10FFFF
        "\xf8\x88\x80\x80\x80",                  // a five-byte lead
        "1234567\xc3\xa9",                       // valid across a step
        "12345678\xff",                          // broken right after a step
    };
    for (const std::string_view bytes : cases) {
        EXPECT_EQ(IsValidUtf8(bytes), ToUtf8(FromUtf8(bytes)) == bytes)
            << ::testing::PrintToString(std::string(bytes));
    }
    EXPECT_TRUE(IsValidUtf8("\xc3\xa9 and more ascii"));
    EXPECT_FALSE(IsValidUtf8("ascii then \xc0\xaf"));
}

TEST(WideText, CaseFoldingTouchesOnlyAsciiLetters) {
    EXPECT_TRUE(EqualNoCase(std::wstring_view(L"Data\\LEVEL.xml"), L"data\\level.XML"));
    EXPECT_FALSE(EqualNoCase(std::wstring_view(L"Ä"), L"ä"));
    EXPECT_LT(CompareNoCase(L"apple", L"Banana"), 0);
    EXPECT_EQ(ToLowerAscii(L"ABC-Ä"), L"abc-Ä");
}

TEST(Format, WideStringsAndNumbers) {
    EXPECT_EQ(FormatWide(L"File %s line %d", std::wstring(L"a.xml"), 12), L"File a.xml line 12");
    EXPECT_EQ(FormatWide(L"%f", 1.5), L"1.500000");
    EXPECT_EQ(FormatWide(L"%c%c", L'o', L'k'), L"ok");
}
