/*
 * Checks that CopyFileNoOverwrite finds both source and destination folder regardless of case, and
 * that it reports Copied, Exists or Failed without disturbing what is already on disk. Each test
 * builds its own temporary tree, copies inside it, then looks at the tree as well as the result.
 */
#include "platform/FileCopy.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "support/TempFolder.h"

using platform::CopyFileNoOverwrite;
using platform::ECopyResult;
using testing_support::TempFolder;

TEST(FileCopy, CopiesIntoAFolderFoundIgnoringCase) {
    TempFolder temp;
    temp.Write("data/pic.jpg", "picture bytes");
    std::filesystem::create_directories(temp.Native("Docs"));
    // The stored names are data/pic.jpg and Docs, so both arguments differ in case, and the source
    // also uses a backslash.
    EXPECT_EQ(CopyFileNoOverwrite(temp.Wide(L"DATA\\Pic.jpg"), temp.Wide(L"docs/pic.jpg")),
              ECopyResult::Copied);
    EXPECT_EQ(temp.Read("Docs/pic.jpg"), "picture bytes");
}

TEST(FileCopy, NeverReplacesWhatIsThere) {
    TempFolder temp;
    temp.Write("src.jpg", "new");
    temp.Write("docs/file.jpg", "the player's own");
    // The link dangles: a check that follows links would call the name free, yet the copy must
    // still answer Exists.
    ASSERT_EQ(::symlink("nowhere", temp.Native("docs/link.jpg").c_str()), 0);
    std::filesystem::create_directories(temp.Native("docs/folder.jpg"));
    // A file, a link and a folder each occupy the name in their own way, and all three count as
    // taken.
    for (const wchar_t* name : {L"docs/file.jpg", L"docs/link.jpg", L"docs/folder.jpg"}) {
        EXPECT_EQ(CopyFileNoOverwrite(temp.Wide(L"src.jpg"), temp.Wide(name)), ECopyResult::Exists)
            << qmxcore::ToUtf8(name);
    }
    EXPECT_EQ(temp.Read("docs/file.jpg"), "the player's own");
    EXPECT_FALSE(std::filesystem::exists(temp.Native("nowhere")));
}

TEST(FileCopy, FailsWithoutSourceOrFolderAndWritesNothing) {
    TempFolder temp;
    temp.Write("src.jpg", "bytes");
    std::filesystem::create_directories(temp.Native("docs"));
    EXPECT_EQ(CopyFileNoOverwrite(temp.Wide(L"missing.jpg"), temp.Wide(L"docs/a.jpg")),
              ECopyResult::Failed);
    // A folder exists under this name but is no file to copy, so it fails like a missing source.
    EXPECT_EQ(CopyFileNoOverwrite(temp.Wide(L"docs"), temp.Wide(L"docs/b.jpg")),
              ECopyResult::Failed);
    EXPECT_EQ(CopyFileNoOverwrite(temp.Wide(L"src.jpg"), temp.Wide(L"no_folder/c.jpg")),
              ECopyResult::Failed);
    // Catches an empty or partial a.jpg or b.jpg left by a copy that opened its destination before
    // checking the source.
    EXPECT_TRUE(std::filesystem::is_empty(temp.Native("docs")));
}
