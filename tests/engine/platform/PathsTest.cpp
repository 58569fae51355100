/*
 * Exercises the path layer that lets game paths with backslashes and any letter case reach files
 * stored under other spellings. Separators are normalised, each part is matched against the disk,
 * and the resolved path then serves opening, reading, writing and scanning. Reads need the whole
 * path to exist, while writes need only the folder and keep the file name as given.
 */
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "qmxcore/WideText.h"
#include "support/TempFolder.h"

using testing_support::TempFolder;

TEST(Paths, NormalizeSeparatorsTurnsBackslashesAndFoldsRuns) {
    const struct {
        const wchar_t* in;
        const wchar_t* out;
    } cases[] = {
        {L"Data\\Level\\Back_1.xml", L"Data/Level/Back_1.xml"},
        {L"Data\\\\Level//x", L"Data/Level/x"},
        {L"/abs\\path", L"/abs/path"},
        {L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::NormalizeSeparators(c.in), c.out) << c.in;
}

TEST(Paths, GamePathFindsFileStoredInOtherCase) {
    TempFolder temp;
    temp.Write("data/level/back_1.xml", "<Back/>");
    const std::wstring resolved =
        platform::ResolveExistingPath(temp.WPath() + L"\\Data\\Level\\Back_1.xml");
    // The result carries the spelling on disk, not the one asked for.
    EXPECT_EQ(resolved, temp.Wide(L"data/level/back_1.xml"));
    EXPECT_TRUE(platform::FileExists(temp.WPath() + L"\\DATA\\LEVEL\\BACK_1.XML"));
    EXPECT_TRUE(platform::FolderExists(temp.WPath() + L"\\Data\\Level"));
    EXPECT_FALSE(platform::FolderExists(temp.WPath() + L"\\Data\\Level\\Back_1.xml"));

    std::FILE* file = platform::OpenFile(temp.WPath() + L"\\Data\\Level\\Back_1.xml", "rb");
    ASSERT_NE(file, nullptr);
    // Eight zeroed chars leave a terminator after the 7 bytes read, which the string comparison
    // below relies on.
    char text[8] = {};
    EXPECT_EQ(std::fread(text, 1, 7, file), 7u);
    std::fclose(file);
    EXPECT_STREQ(text, "<Back/>");
}

// The two files differ only in case, so this needs a file system that keeps such names apart.
TEST(Paths, ExactSpellingWinsOverOtherCase) {
    TempFolder temp;
    temp.Write("V_GP.qmxm", "lower");
    temp.Write("V_GP.QMXM", "upper");
    EXPECT_EQ(platform::ResolveExistingPath(temp.Wide(L"V_GP.QMXM")), temp.Wide(L"V_GP.QMXM"));
    EXPECT_EQ(platform::ResolveExistingPath(temp.Wide(L"V_GP.qmxm")), temp.Wide(L"V_GP.qmxm"));
    // Neither spelling: the first in name order, so the choice is stable.
    EXPECT_EQ(platform::ResolveExistingPath(temp.Wide(L"v_gp.Qmxm")), temp.Wide(L"V_GP.QMXM"));
}

TEST(Paths, MissingPathsResolveToNothing) {
    TempFolder temp;
    temp.Write("Data/file.txt", "x");
    EXPECT_EQ(platform::ResolveExistingPath(temp.Wide(L"Data/missing.txt")), L"");
    EXPECT_EQ(platform::ResolveExistingPath(temp.Wide(L"Nope/file.txt")), L"");
    // A file cannot stand for a folder in the middle of a path.
    EXPECT_EQ(platform::ResolveExistingPath(temp.Wide(L"Data/file.txt/more")), L"");
    EXPECT_EQ(platform::OpenFile(temp.Wide(L"Data/missing.txt"), "rb"), nullptr);
    EXPECT_EQ(platform::ResolveExistingPath(L""), L"");
}

TEST(Paths, WritesResolveTheFolderAndKeepTheName) {
    TempFolder temp;
    temp.Write("users/keep.txt", "x");
    // "Users" follows the stored "users", but New.dat does not exist yet and keeps the caller's
    // case.
    EXPECT_EQ(platform::ResolvePathForWrite(temp.WPath() + L"\\Users\\New.dat"),
              temp.Wide(L"users/New.dat"));
    std::FILE* file = platform::OpenFile(temp.WPath() + L"\\Users\\New.dat", "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("saved", file);
    std::fclose(file);
    EXPECT_EQ(temp.Read("users/New.dat"), "saved");
}

TEST(Paths, ReadWholeFileAndScanFolderSorted) {
    TempFolder temp;
    temp.Write("scan/b.dat", "bb");
    temp.Write("scan/A.dat", "a");
    temp.Write("scan/c/inner.txt", "");
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(platform::ReadWholeFile(temp.Wide(L"SCAN/B.DAT"), bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "bb");
    EXPECT_FALSE(platform::ReadWholeFile(temp.Wide(L"scan/none"), bytes));
    // bytes still held "bb" from the read before, so a failed read must empty it.
    EXPECT_TRUE(bytes.empty());
    // The read is sized from the file: nothing, and more than any one buffer, come whole.
    std::string large(200001, '\0');
    // The letters repeat every 23 bytes. No power of two is a multiple of 23, so a buffer of such
    // a size lost or read twice would shift the pattern and show up.
    for (size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<char>('a' + i % 23);
    temp.Write("read/large.bin", large);
    temp.Write("read/empty.bin", "");
    for (const auto& [name, expected] :
         {std::pair{L"read/large.bin", large}, std::pair{L"read/empty.bin", std::string()}}) {
        // Leftover content shows that a read replaces the vector rather than appending; for the
        // empty file the three bytes must vanish.
        bytes.assign(3, 'x');
        ASSERT_TRUE(platform::ReadWholeFile(temp.Wide(name), bytes)) << qmxcore::ToUtf8(name);
        // Comparing inside EXPECT_TRUE keeps a failure from printing 200,001 characters.
        EXPECT_TRUE(std::string(bytes.begin(), bytes.end()) == expected) << qmxcore::ToUtf8(name);
    }

    const auto entries = platform::ScanFolder(temp.Wide(L"Scan"));
    // Three entries, not four: the subfolder c is listed, but its inner.txt is not, so the scan
    // stays on one level.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, L"A.dat");
    EXPECT_EQ(entries[1].name, L"b.dat");
    EXPECT_EQ(entries[2].name, L"c");
    EXPECT_FALSE(entries[0].isFolder);
    EXPECT_TRUE(entries[2].isFolder);
    // A missing folder gives an empty list, the same as a folder with nothing in it.
    EXPECT_TRUE(platform::ScanFolder(temp.Wide(L"none")).empty());
}
