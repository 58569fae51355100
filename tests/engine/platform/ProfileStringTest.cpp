/*
 * Tests reading and writing ini settings, first through files with the profile functions and then
 * in memory with CProfileText. Lookups ignore case, take the first matching section and key, and
 * fall back to the caller's default. A write changes or adds one line, keeps the others, and
 * replaces the file as a whole or not at all.
 */
#include "platform/ProfileString.h"

#include <gtest/gtest.h>

#include "platform/ProfileText.h"
#include "platform/SafeFile.h"
#include "support/TempFolder.h"

using testing_support::TempFolder;

namespace {

// Packs the awkward cases into one file: padded values, a key given twice, a section repeated in
// another case, a line without "=", an empty value and a number with letters after it.
const char kSample[] =
    "; settings\r\n"
    "[Video]\r\n"
    "  FullScreen = 0  \r\n"
    "Width=1024\r\n"
    "width=800\r\n"
    "this line is not a key\r\n"
    "[video]\r\n"
    "Height=1\r\n"
    "[Game]\r\n"
    "PlayerName=  Ann Lee \r\n"
    "SoundVolume=\r\n"
    "Broken=12abc\r\n";

}  // namespace

TEST(ProfileString, ReadsIgnoringCaseFirstMatchWinsTrimmed) {
    TempFolder temp;
    temp.Write("game.ini", kSample);
    const std::wstring ini = temp.Wide(L"GAME.INI");
    const struct {
        const wchar_t* section;
        const wchar_t* key;
        int expected;
    } ints[] = {
        {L"Video", L"FullScreen", 0}, {L"VIDEO", L"WIDTH", 1024},  // first of two keys
        {L"Video", L"Height", 7},  // only in the second [video]: the first section wins
        {L"Video", L"Missing", 7},    {L"Nowhere", L"Width", 7},
        {L"Game", L"Broken", 12},     {L"Game", L"SoundVolume", 7},  // no number: default
        {L"Game", L"PlayerName", 7},
    };
    // The default 7 is no value in the sample, so getting it back means nothing usable was found.
    // "12abc" gives 12 because the leading digits count.
    for (const auto& c : ints)
        EXPECT_EQ(platform::GetPrivateProfileInt(c.section, c.key, 7, ini), c.expected)
            << c.section << "/" << c.key;

    EXPECT_EQ(platform::GetPrivateProfileString(L"game", L"playername", L"x", 260, ini),
              L"Ann Lee");
    // A key that is present but empty yields an empty string, not the default; only a missing key
    // does that. The integer read above differs and returns its default.
    EXPECT_EQ(platform::GetPrivateProfileString(L"Game", L"SoundVolume", L"x", 260, ini), L"");
    EXPECT_EQ(platform::GetPrivateProfileString(L"Game", L"None", L"dflt", 260, ini), L"dflt");
    // The size counts the terminator: 4 leaves room for three characters, so "Ann Lee" becomes
    // "Ann". A size of 0 leaves none.
    EXPECT_EQ(platform::GetPrivateProfileString(L"Game", L"PlayerName", L"", 4, ini), L"Ann");
    EXPECT_EQ(platform::GetPrivateProfileString(L"Game", L"PlayerName", L"", 0, ini), L"");
    EXPECT_EQ(platform::GetPrivateProfileInt(L"Video", L"Width", 5, temp.Wide(L"none.ini")), 5);
}

TEST(ProfileString, WriteReplacesOrAddsAndKeepsTheRest) {
    TempFolder temp;
    temp.Write("game.ini", kSample);
    const std::wstring ini = temp.Wide(L"game.ini");
    // Replaces the first of the two matching keys and takes over the caller's spelling, hence
    // "width=1280" with "width=800" untouched below it.
    ASSERT_TRUE(platform::WritePrivateProfileString(L"VIDEO", L"width", L"1280", ini));
    // A new key goes right after the last key of the first matching section, ahead of the line
    // that is no key.
    ASSERT_TRUE(platform::WritePrivateProfileString(L"Video", L"Wide", L"1", ini));
    ASSERT_TRUE(platform::WritePrivateProfileString(L"Sound", L"Mute", L"0", ini));
    // Line endings come out as plain newlines although the sample used CR LF; padding and unknown
    // lines stay as they were.
    EXPECT_EQ(temp.Read("game.ini"),
              "; settings\n"
              "[Video]\n"
              "  FullScreen = 0  \n"
              "width=1280\n"
              "width=800\n"
              "Wide=1\n"
              "this line is not a key\n"
              "[video]\n"
              "Height=1\n"
              "[Game]\n"
              "PlayerName=  Ann Lee \n"
              "SoundVolume=\n"
              "Broken=12abc\n"
              "[Sound]\n"
              "Mute=0\n");
}

TEST(ProfileString, WriteCreatesMissingFileAndKeepsValuesOnOneLine) {
    TempFolder temp;
    const std::wstring ini = temp.Wide(L"new.ini");
    // A raw line break in the value would turn "[Video]" into a section header on the next read,
    // so it is stored as a space.
    ASSERT_TRUE(platform::WritePrivateProfileString(L"Game", L"PlayerName", L"Eve\n[Video]", ini));
    EXPECT_EQ(temp.Read("new.ini"), "[Game]\nPlayerName=Eve [Video]\n");
    EXPECT_EQ(platform::GetPrivateProfileString(L"Game", L"PlayerName", L"", 260, ini),
              L"Eve [Video]");
    EXPECT_FALSE(
        platform::WritePrivateProfileString(L"Game", L"Key", L"v", temp.Wide(L"no/such/dir.ini")));
}

TEST(ProfileString, WriteThatFailsMidwayLeavesTheOldFileWhole) {
    TempFolder temp;
    // Large enough for several chunks, so the fault strikes after some bytes went out.
    std::string big = "[Game]\nPlayerName=Old\n[Pad]\n";
    // The 20,000 keys bring the file to about 289 kB.
    for (int i = 0; i < 20000; ++i)
        big += "Key" + std::to_string(i) + "=value\n";
    temp.Write("game.ini", big);
    platform::SetWriteFaultHookForTests([](size_t offset) { return offset == 0; });
    const bool wrote =
        platform::WritePrivateProfileString(L"Game", L"PlayerName", L"New", temp.Wide(L"game.ini"));
    // The hook stays set until cleared and would affect later writes too, so the result is stored
    // first and checked afterwards.
    platform::SetWriteFaultHookForTests(nullptr);
    EXPECT_FALSE(wrote);
    EXPECT_EQ(temp.Read("game.ini"), big);
    // No temporary file is left behind.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(temp.Path()))
        ++files;
    // Only game.ini may remain in the folder.
    EXPECT_EQ(files, 1);
    // The same write succeeds once the hook is gone, so the failed attempt left nothing that
    // blocks the next one.
    EXPECT_TRUE(platform::WritePrivateProfileString(L"Game", L"PlayerName", L"New",
                                                    temp.Wide(L"game.ini")));
    EXPECT_EQ(
        platform::GetPrivateProfileString(L"Game", L"PlayerName", L"", 260, temp.Wide(L"game.ini")),
        L"New");
}

TEST(ProfileText, MalformedLinesAreSkippedNotFatal) {
    // Starts with a UTF-8 byte order mark, then mixes an unclosed header, a line with no key name,
    // bytes that are not valid UTF-8 and a last line without a newline.
    const char bytes[] =
        "\xEF\xBB\xBF[Game\nkey=1\n[Game]\n=novalue\n\xff\xfe=\x80\nno equals\nKey=2";
    platform::CProfileText text;
    // The length leaves out the literal's closing zero byte.
    text.Parse(std::string_view(bytes, sizeof(bytes) - 1));
    std::wstring value;
    // "key=1" sits under a broken section header, so only the second key counts.
    ASSERT_TRUE(text.Find(L"Game", L"key", value));
    EXPECT_EQ(value, L"2");
    text.Set(L"Game", L"Key", L"3");
    // Everything but the changed line comes back byte for byte, invalid bytes included, and the
    // last line gains the newline it lacked.
    EXPECT_EQ(text.Serialize(),
              "\xEF\xBB\xBF[Game\nkey=1\n[Game]\n=novalue\n\xff\xfe=\x80\nno equals\nKey=3\n");
}
