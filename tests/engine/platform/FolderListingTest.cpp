#include "platform/FolderListing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/Folders.h"
#include "platform/Paths.h"
#include "platform/ProfileString.h"
#include "platform/SafeFile.h"
#include "support/TempFolder.h"

using testing_support::TempFolder;

namespace {

// Sets the folder's modification time to one fixed moment a minute ago, as if nothing had
// touched it since: the cache then trusts its listing, and a change made afterwards that
// is settled again looks like one made inside the same clock tick.
void Settle(const std::string& folder) {
    static const time_t moment = ::time(nullptr) - 60;
    const timespec times[2] = {{moment, 0}, {moment, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, folder.c_str(), times, 0), 0);
}

}  // namespace

TEST(FolderListing, RepeatedMissesReadTheFolderOnce) {
    TempFolder temp;
    for (int i = 0; i < 50; ++i)
        temp.Write("file_" + std::to_string(i) + ".txt", "x");
    Settle(temp.Path());
    EXPECT_FALSE(platform::FileExists(temp.WPath() + L"/Missing.txt"));
    const size_t reads = platform::FolderListingReads();
    for (int i = 0; i < 100; ++i) {
        EXPECT_FALSE(platform::FileExists(temp.WPath() + L"/Missing_" + std::to_wstring(i)));
        EXPECT_TRUE(platform::FileExists(temp.WPath() + L"/FILE_7.TXT"));
    }
    EXPECT_EQ(platform::FolderListingReads(), reads);
}

// Each row changes the folder the way the game does, keeps the folder's time where it was,
// and looks the name up in another case: the listing must have been dropped.
TEST(FolderListing, SeesWhatTheGameWritesRenamesAndDeletes) {
    TempFolder temp;
    temp.Write("Keep.txt", "k");
    const std::wstring folder = temp.WPath();
    const struct {
        const char* change;
        std::function<bool()> apply;
        std::wstring lookup;
        bool exists;
    } rows[] = {
        {"safe write of a new file",
         [&] { return platform::WriteFileAtomically(folder + L"/new.dat", "abc", 3); }, L"/NEW.DAT",
         true},
        {"safe write over it in another case",
         [&] { return platform::WriteFileAtomically(folder + L"/New.Dat", "abcd", 4); },
         L"/new.DAT", true},
        {"delete", [&] { return platform::RemoveFile(folder + L"/NEW.dat"); }, L"/new.dat", false},
        {"ini key written",
         [&] {
             return platform::WritePrivateProfileString(L"Game", L"Key", L"1",
                                                        folder + L"/game.ini");
         },
         L"/GAME.INI", true},
        {"folder created", [&] { return platform::CreateFolders(folder + L"/Sub/Deeper"); },
         L"/SUB/DEEPER", true},
        {"file opened for writing",
         [&] {
             std::FILE* file = platform::OpenFile(folder + L"/made.bin", "wb");
             return file != nullptr && std::fclose(file) == 0;
         },
         L"/MADE.BIN", true},
    };
    for (const auto& row : rows) {
        Settle(temp.Path());
        // A lookup in another case reads the listing before the change.
        platform::ResolveExistingPath(folder + row.lookup);
        platform::FileExists(folder + L"/KEEP.TXT");
        ASSERT_TRUE(row.apply()) << row.change;
        Settle(temp.Path());
        if (std::filesystem::exists(temp.Root() / "Sub"))
            Settle(temp.Path() + "/Sub");
        EXPECT_EQ(!platform::ResolveExistingPath(folder + row.lookup).empty(), row.exists)
            << row.change;
    }
}

TEST(FolderListing, SeesFilesOthersAddOnceTheFolderTimeMoves) {
    TempFolder temp;
    temp.Write("a.txt", "a");
    Settle(temp.Path());
    EXPECT_FALSE(platform::FileExists(temp.WPath() + L"/B.TXT"));
    temp.Write("b.txt", "b");
    EXPECT_TRUE(platform::FileExists(temp.WPath() + L"/B.TXT"));
}
