/*
 * Pins the edge cases of small helpers for rounding, random numbers, wide-text comparison, and the
 * splitting of text and paths. The rounding and token tests loop over tables of input and expected
 * result, so a new case is one more row. The path tests hand in their own buffers of kMaxPathChars
 * and compare what was written there.
 */
#include "Utils/Utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

TEST(RoundFloat, HalvesGoTowardZero) {
    const struct {
        float in, out;
    } cases[] = {{2.5f, 2.0f}, {2.6f, 3.0f},  {-2.5f, -2.0f}, {-2.6f, -3.0f}, {0.4f, 0.0f},
                 {0.0f, 0.0f}, {-0.4f, 0.0f}, {7.0f, 7.0f},   {-7.0f, -7.0f}, {1.51f, 2.0f}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundFloat(c.in), c.out) << c.in;
}

TEST(RoundFloat, HugeAndEndlessValuesStayAsTheyAre) {
    // From 8388608 (2 to the 23rd) on a float has no fraction bits, so 8388608.5f is already
    // stored as 8388608.
    for (const float x : {8388608.5f, 16777216.0f, -3e9f, 5e37f, -1e38f, INFINITY, -INFINITY}) {
        EXPECT_EQ(RoundFloat(x), x) << x;
    }
    EXPECT_TRUE(std::isnan(RoundFloat(NAN)));
    EXPECT_EQ(RoundFloat(8388607.0f), 8388607.0f);
}

TEST(RandomFloat01, StaysInsideUnitRange) {
    for (int i = 0; i < 1000; ++i) {
        const float r = RandomFloat01();
        EXPECT_GE(r, 0.0f);
        EXPECT_LE(r, 1.0f);
    }
}

TEST(IsEqualText, CaseAndLengthMatter) {
    EXPECT_EQ(IsEqualText(L"door", L"door"), 1);
    EXPECT_EQ(IsEqualText(L"door", L"Door"), 0);
    EXPECT_EQ(IsEqualText(L"door", L"doors"), 0);
    EXPECT_EQ(IsEqualText(L"", L""), 1);
    EXPECT_EQ(IsNotEqualText(L"door", L"Door"), 1);
    EXPECT_EQ(IsNotEqualText(L"door", L"door"), 0);
}

// A run of delimiters counts as one and a leading run is skipped, but a trailing run leaves one
// empty token: "a,,b,," gives a, b and an empty one.
TEST(SplitText, Tokens) {
    const struct {
        std::wstring text;
        const wchar_t* delims;
        std::vector<std::wstring> tokens;
    } cases[] = {
        {L"a  b ", L" ", {L"a", L"b", L""}},
        {L"", L" ", {}},
        {L"  a,b", L" ,", {L"a", L"b"}},
        {L"a,,b,,", L",", {L"a", L"b", L""}},
        {L"one", L",", {L"one"}},
        {L",,", L",", {L""}},
    };
    for (const auto& c : cases) {
        // The old entry shows that SplitText replaces the vector's content instead of adding to
        // it.
        std::vector<std::wstring> tokens = {L"stale"};
        SplitText(c.text, c.delims, tokens);
        EXPECT_EQ(tokens, c.tokens);
    }
}

TEST(SplitPath, PartsLikeTheCLibrary) {
    wchar_t drive[kMaxPathChars], dir[kMaxPathChars], name[kMaxPathChars], ext[kMaxPathChars];
    SplitPath(L"C:\\Games\\Data\\level.xml", drive, dir, name, ext);
    EXPECT_STREQ(drive, L"C:");
    EXPECT_STREQ(dir, L"\\Games\\Data\\");
    EXPECT_STREQ(name, L"level");
    EXPECT_STREQ(ext, L".xml");

    // A null buffer leaves that part out, and the dot in a.b starts no extension because a slash
    // follows it.
    SplitPath(L"Data/a.b/file", nullptr, dir, name, ext);
    EXPECT_STREQ(dir, L"Data/a.b/");
    EXPECT_STREQ(name, L"file");
    EXPECT_STREQ(ext, L"");

    SplitPath(L"archive.tar.gz", drive, dir, name, ext);
    EXPECT_STREQ(drive, L"");
    EXPECT_STREQ(dir, L"");
    EXPECT_STREQ(name, L"archive.tar");
    EXPECT_STREQ(ext, L".gz");
}

TEST(SplitPathDir, JoinsDirectoryAndFileName) {
    wchar_t folder[kMaxPathChars], file[kMaxPathChars];
    SplitPathDir(L"D:\\Users\\anna.dat", folder, file);
    EXPECT_STREQ(folder, L"D:\\Users\\");
    EXPECT_STREQ(file, L"anna.dat");
}

TEST(SplitPath, LongPartsAreCut) {
    const std::wstring longName(400, L'x');
    wchar_t name[kMaxPathChars];
    SplitPath(longName.c_str(), nullptr, nullptr, name, nullptr);
    // One place of the buffer goes to the terminating null.
    EXPECT_EQ(std::wstring(name).size(), size_t(kMaxPathChars - 1));
}
