#include "qmxcore/Format.h"
#include "qmxcore/WideText.h"

#include <gtest/gtest.h>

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
