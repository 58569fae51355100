/*
 * Covers where the platform layer places user data and documents, how it creates folders, and how
 * it changes the current one. The lookups depend on HOME and the XDG variables, so each test that
 * needs them overrides them with scoped values and points them at made-up paths or a temporary
 * folder. Creation is checked twice, by the returned flag and by what exists afterwards.
 */
#include "platform/Folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/Paths.h"
#include "qmxcore/WideText.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

using testing_support::TempFolder;

namespace {}  // namespace

TEST(Folders, UserDataFolderFollowsXdgElseHome) {
    testing_support::CScopedEnv home("HOME", "/home/tester");
    {
        testing_support::CScopedEnv data("XDG_DATA_HOME", "/srv/data/");
        // The trailing slash is dropped, so callers can append "/name" without doubling it.
        EXPECT_EQ(platform::GetUserDataFolder(), L"/srv/data");
    }
    {
        testing_support::CScopedEnv data("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(platform::GetUserDataFolder(), L"/home/tester/.local/share");
    }
    {
        // A relative value is treated as if the variable were unset, and the HOME default applies.
        testing_support::CScopedEnv data("XDG_DATA_HOME", "relative/ignored");
        EXPECT_EQ(platform::GetUserDataFolder(), L"/home/tester/.local/share");
    }
}

TEST(Folders, DocumentsFolderReadsUserDirs) {
    TempFolder temp;
    testing_support::CScopedEnv home("HOME", temp.Path().c_str());
    testing_support::CScopedEnv config("XDG_CONFIG_HOME", nullptr);
    // No user-dirs.dirs exists yet, so the answer is the default under HOME. Asking again after
    // the file is written shows that the first answer is not kept.
    EXPECT_EQ(platform::GetDocumentsFolder(), temp.Wide(L"Documents"));
    temp.Write(".config/user-dirs.dirs",
               "# written by xdg-user-dirs-update\n"
               "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    EXPECT_EQ(platform::GetDocumentsFolder(), temp.Wide(L"Dokumente"));
}

TEST(Folders, CreateFoldersReusesParentsInOtherCase) {
    TempFolder temp;
    temp.Write("Kestro/keep.txt", "");
    // "kestro" must lead into the stored "Kestro"; only Users and Deep are new.
    ASSERT_TRUE(platform::CreateFolders(temp.Wide(L"kestro\\Users\\Deep")));
    EXPECT_TRUE(platform::FolderExists(temp.Wide(L"Kestro/Users/Deep")));
    EXPECT_FALSE(platform::FolderExists(temp.Wide(L"kestro2")));
    // A file in the way cannot become a folder.
    EXPECT_FALSE(platform::CreateFolders(temp.Wide(L"Kestro/keep.txt/sub")));
}

// The documents folder is made for the player on a fresh home, but nothing is ever made
// outside it.
TEST(Folders, AFolderIsMadeOnlyInsideTheHome) {
    TempFolder temp;
    temp.Write("home/keep.txt", "");
    testing_support::CScopedEnv home("HOME", (temp.Path() + "/home").c_str());
    struct SCase {
        const wchar_t* folder;
        bool made;
    };
    // Only paths strictly below the home qualify: the home itself does not, with or without a
    // slash, and "homely" merely shares its first letters. Dot parts are refused even in
    // "home/./Docs", which would stay inside.
    const SCase cases[] = {
        {L"home/Documents", true},
        {L"home/deep/er/Docs", true},
        {L"home/", false},
        {L"home", false},
        {L"homely/Documents", false},
        {L"elsewhere/Documents", false},
        {L"home/../elsewhere", false},
        {L"home/./Docs", false},
        {L"home/keep.txt/Docs", false},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(platform::CreateFolderInHome(temp.Wide(c.folder)), c.made)
            << qmxcore::ToUtf8(c.folder);
    }
    EXPECT_TRUE(platform::FolderExists(temp.Wide(L"home/deep/er/Docs")));
    // These are the folders the refused rows would have left behind, such as home/Docs from
    // "home/./Docs".
    for (const wchar_t* never : {L"homely", L"elsewhere", L"home/Docs"})
        EXPECT_FALSE(platform::FolderExists(temp.Wide(never))) << qmxcore::ToUtf8(never);
    testing_support::CScopedEnv missing("HOME", (temp.Path() + "/gone").c_str());
    EXPECT_FALSE(platform::CreateFolderInHome(temp.Wide(L"gone/Documents")))
        << "a home that is not there is not made";
}

TEST(Folders, CurrentAndExecutableFolders) {
    TempFolder temp;
    // The current folder belongs to the whole process, so it is saved here and restored before the
    // temporary folder goes away.
    const std::wstring before = platform::GetCurrentFolder();
    temp.Write("Start/x", "");
    ASSERT_TRUE(platform::SetCurrentFolder(temp.Wide(L"START")));
    // Entered as START, the folder is reported under its stored spelling, Start.
    EXPECT_EQ(platform::GetCurrentFolder(), temp.Wide(L"Start"));
    ASSERT_TRUE(platform::SetCurrentFolder(before));
    EXPECT_FALSE(platform::SetCurrentFolder(temp.Wide(L"missing")));
    EXPECT_TRUE(platform::FolderExists(platform::GetExecutableFolder()));
}
