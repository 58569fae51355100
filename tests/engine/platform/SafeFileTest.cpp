#include "platform/SafeFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/TempFolder.h"

using testing_support::TempFolder;

TEST(SafeFile, ReplacesTheFileInItsOwnSpelling) {
    TempFolder temp;
    temp.Write("Users/Ann.dat", "old");
    ::chmod(temp.Native("Users/Ann.dat").c_str(), 0640);
    const std::string bytes = "new bytes";
    ASSERT_TRUE(
        platform::WriteFileAtomically(temp.Wide(L"users\\ANN.DAT"), bytes.data(), bytes.size()));
    EXPECT_EQ(temp.Read("Users/Ann.dat"), "new bytes");
    struct stat st;
    ASSERT_EQ(::stat(temp.Native("Users/Ann.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    ASSERT_TRUE(platform::WriteFileAtomically(temp.Wide(L"Users/Empty.dat"), nullptr, 0));
    EXPECT_EQ(temp.Read("Users/Empty.dat"), "");
}

TEST(SafeFile, FaultAtAnyChunkKeepsOldFile) {
    TempFolder temp;
    temp.Write("profile.dat", "original");
    const std::string bytes(300 * 1024, 'x');
    for (size_t failAt : {size_t(0), size_t(64 * 1024), size_t(256 * 1024)}) {
        platform::SetWriteFaultHookForTests([failAt](size_t offset) { return offset < failAt; });
        EXPECT_FALSE(
            platform::WriteFileAtomically(temp.Wide(L"profile.dat"), bytes.data(), bytes.size()))
            << failAt;
        platform::SetWriteFaultHookForTests(nullptr);
        EXPECT_EQ(temp.Read("profile.dat"), "original");
    }
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(temp.Path()))
        ++files;
    EXPECT_EQ(files, 1);
}

TEST(SafeFile, RemoveFileIgnoresCase) {
    TempFolder temp;
    temp.Write("Users/Bob.dat", "x");
    EXPECT_TRUE(platform::RemoveFile(temp.Wide(L"USERS/bob.DAT")));
    EXPECT_FALSE(platform::RemoveFile(temp.Wide(L"USERS/bob.DAT")));
}
