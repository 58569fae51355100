// Save folders a player or a modder could leave behind: several files holding one player,
// files named otherwise than their player. Every file keeps its bytes through a load, a
// play and the saves at quit, except the one file the player's progress goes to.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Player/UserList.h"
#include "SampleProfiles.h"
#include "platform/SafeFile.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/WideText.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

struct SProfileFile {
    std::string file;
    std::wstring player;
    int ghosts;  // tells the copies of one player apart
};

// Gives the input files as well as the expected ones. That works because the record is fixed apart
// from the name and the ghost count, so equal arguments yield equal bytes.
std::string ProfileBytes(const std::wstring& player, int ghosts) {
    SUserInfo u = MakePopulatedProfile();
    u.Name = player;
    u.GhostCount = ghosts;
    qmxcore::CBinaryWriter out;
    CUserList::WriteUser(u, out);
    return std::string(out.Bytes().begin(), out.Bytes().end());
}

// Gives every test a temporary root with a Users folder in it and an emptied log. The root is kept
// apart from Users so that a file written outside Users can be seen.
class UserListFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(mTemp.Path().empty());
        mUsers = mTemp.Root() / "Users";
        fs::create_directories(mUsers);
        qmxcore::CoreLog().ClearEntries();
    }
    // The write hook is not part of the fixture object, so it is reset here to keep one test's
    // hook from reaching the next.
    void TearDown() override { platform::SetWriteFaultHookForTests(nullptr); }

    void Put(const std::vector<SProfileFile>& files) {
        // The unnamed stream is closed at the end of its statement, so the bytes are in the file
        // before a list reads it.
        for (const SProfileFile& f : files)
            std::ofstream(mUsers / f.file, std::ios::binary) << ProfileBytes(f.player, f.ghosts);
    }
    // Every file below the save folder with its bytes.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> files;
        // Walks from the root and not from Users. A player called ../evil whose name was used as a
        // path would land beside Users, and would be found here.
        for (const auto& e : fs::recursive_directory_iterator(mTemp.Root())) {
            if (!e.is_regular_file())
                continue;
            std::ifstream in(e.path(), std::ios::binary);
            files[fs::relative(e.path(), mTemp.Root()).string()] =
                std::string(std::istreambuf_iterator<char>(in), {});
        }
        return files;
    }
    void MakeList(CUserList& list) const { list.SetSaveFolder(mTemp.WPath()); }

    testing_support::TempFolder mTemp;
    fs::path mUsers;
};

// 259 letters of two bytes each in UTF-8 make 518 bytes, well over the 255 that common file
// systems allow for a name.
const std::wstring kLongName(259, L'\u0416');

const struct SHostileFolder {
    const char* what;
    std::vector<SProfileFile> files;
    std::wstring player;     // the one played
    std::string playedFile;  // where its progress must go
    std::vector<std::wstring> names;
} kFolders[] = {
    {"a renamed copy beside the profile",
     {{"Anna.dat", L"Anna", 1}, {"Anna_old.dat", L"Anna", 2}},
     L"Anna",
     "Anna.dat",
     {L"Anna"}},
    {"a renamed copy that sorts first",
     {{"Anna-copy.dat", L"Anna", 2}, {"Anna.dat", L"Anna", 1}},
     L"Anna",
     "Anna.dat",
     {L"Anna"}},
    {"twins that differ in case",
     {{"Anna.dat", L"Anna", 1}, {"anna.dat", L"Anna", 2}},
     L"Anna",
     "Anna.dat",
     {L"Anna"}},
    {"twins holding names that differ in case",
     {{"Anna.dat", L"Anna", 1}, {"anna.dat", L"anna", 2}},
     L"ANNA",
     "Anna.dat",
     {L"Anna"}},
    {"neither file named after the player",
     {{"b.dat", L"Anna", 1}, {"c.dat", L"Anna", 2}, {"Bob.dat", L"Bob", 3}},
     L"Anna",
     "b.dat",
     {L"Bob", L"Anna"}},
    {"a renamed file alone", {{"renamed.dat", L"Anna", 1}}, L"Anna", "renamed.dat", {L"Anna"}},
    {"a name that climbs out of the folder",
     {{"evil.dat", L"../evil", 1}},
     L"../evil",
     "evil.dat",
     {L"../evil"}},
    {"a climbing name also under its escaped file",
     {{"..%002Fevil.dat", L"../evil", 1}, {"evil.dat", L"../evil", 2}},
     L"../evil",
     "..%002Fevil.dat",
     {L"../evil"}},
    {"a name too long for a file",
     {{"long.dat", kLongName, 1}},
     kLongName,
     "long.dat",
     {kLongName}},
};

TEST_F(UserListFiles, OneRecordPerNameAndEveryOtherFileKept) {
    for (const SHostileFolder& c : kFolders) {
        SCOPED_TRACE(c.what);
        // The rows share one temporary root, so the files of the row before have to go first.
        fs::remove_all(mUsers);
        fs::create_directories(mUsers);
        // Cleared for each row, since the duplicate messages are counted below and those of
        // earlier rows would add to the number.
        qmxcore::CoreLog().ClearEntries();
        Put(c.files);
        const auto before = Snapshot();
        int playedGhosts = 0;
        std::wstring playedName;
        {
            // The list lives in an inner block, so it is destroyed before the folder is looked at
            // again and anything it did on the way out would be seen.
            CUserList list;
            MakeList(list);
            list.LoadAll();
            std::vector<std::wstring> names;
            list.GetNames(names);
            EXPECT_EQ(names, c.names);
            EXPECT_FALSE(list.HasBadFiles());
            // Every file beyond the first for a name is logged once: three files with two names
            // give 1, a lone file gives 0.
            EXPECT_EQ(qmxcore::CoreLog().Count(L"the duplicate is left as it is"),
                      static_cast<int>(c.files.size() - c.names.size()));

            // Play: the record of the played file comes up, and its progress is saved the
            // way the game saves it, then again at quit.
            SUserInfo current;
            // A negative result means that no such player exists. The search ignores case, as the
            // row that asks for ANNA and gets Anna shows.
            ASSERT_GE(list.FindByName(c.player, current), 0);
            for (const SProfileFile& f : c.files) {
                if (f.file == c.playedFile) {
                    EXPECT_EQ(current.GhostCount, f.ghosts) << "the record of " << f.file;
                }
            }
            // Takes the name as stored, not as asked for, because the expected bytes must hold the
            // stored spelling.
            playedName = current.Name;
            // Adding 100 gives a count that no file of the row holds, so saved progress cannot be
            // confused with an untouched copy.
            playedGhosts = current.GhostCount + 100;
            current.GhostCount = playedGhosts;
            EXPECT_TRUE(list.AddOrReplace(current));
            EXPECT_TRUE(list.AddOrReplace(current));
        }
        auto after = Snapshot();
        const std::string played = "Users/" + c.playedFile;
        // Checked before the index expression below, which would otherwise insert an empty entry
        // for a missing file.
        ASSERT_EQ(after.count(played), 1u);
        // Compares inside EXPECT_TRUE so that a mismatch does not print two whole binary profiles.
        EXPECT_TRUE(after[played] == ProfileBytes(playedName, playedGhosts))
            << "the played file holds the saved progress";
        // With the played file taken out of both snapshots, one comparison catches changed,
        // vanished and newly made files alike.
        after.erase(played);
        auto others = before;
        others.erase(played);
        EXPECT_EQ(after, others) << "every other file byte for byte, and no new file";

        // A second list reads the folder from scratch, which shows that the choice among
        // duplicates comes out the same after the save.
        CUserList again;
        MakeList(again);
        again.LoadAll();
        SUserInfo loaded;
        ASSERT_GE(again.FindByName(c.player, loaded), 0);
        EXPECT_EQ(loaded.GhostCount, playedGhosts) << "the next start plays the saved progress";
    }
}

// A new player's escaped name may already be the file of another player (a renamed file),
// of a duplicate or of a damaged profile: the new player gets a file of its own.
TEST_F(UserListFiles, ANewPlayerNeverTakesAnotherFile) {
    // A new player gets the plain name if it is free, otherwise the first free number from 2 up.
    // With Bob.dat and Bob~2.dat taken, the result is Bob~3.dat. BOB.dat blocks Bob.dat as well,
    // so the check for a taken name ignores case.
    const struct {
        const char* what;
        std::vector<SProfileFile> files;
        std::string damaged;  // a file that fails to read, or ""
        std::wstring player;
        std::string expected;
    } cases[] = {
        {"another player's renamed file", {{"Bob.dat", L"Anna", 1}}, "", L"Bob", "Bob~2.dat"},
        {"the same spelt otherwise", {{"BOB.dat", L"Anna", 1}}, "", L"Bob", "Bob~2.dat"},
        {"a duplicate's file",
         {{"Anna.dat", L"Anna", 1}, {"Bob.dat", L"Anna", 2}},
         "",
         L"Bob",
         "Bob~2.dat"},
        {"a damaged file", {}, "Bob.dat", L"Bob", "Bob~2.dat"},
        {"numbered names taken too",
         {{"Bob.dat", L"Anna", 1}, {"Bob~2.dat", L"Carl", 2}},
         "",
         L"Bob",
         "Bob~3.dat"},
        {"a free name", {{"Anna.dat", L"Anna", 1}}, "", L"Bob", "Bob.dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(mUsers);
        fs::create_directories(mUsers);
        Put(c.files);
        // The damaged file yields no player, yet its name still counts as taken. Reusing it would
        // overwrite what is left of that profile.
        if (!c.damaged.empty())
            std::ofstream(mUsers / c.damaged, std::ios::binary) << "not a profile";
        const auto before = Snapshot();
        SUserInfo player = MakePopulatedProfile();
        player.Name = c.player;
        {
            CUserList list;
            MakeList(list);
            // Loading comes before adding, so the list knows which file names are in use when it
            // picks one for the new player.
            list.LoadAll();
            EXPECT_TRUE(list.AddOrReplace(player));
        }
        auto after = Snapshot();
        ASSERT_EQ(after.count("Users/" + c.expected), 1u);
        EXPECT_TRUE(after["Users/" + c.expected] == ProfileBytes(c.player, player.GhostCount));
        // Once the new file is taken out, the folder has to equal the earlier snapshot, so nothing
        // else was written, renamed or left behind.
        after.erase("Users/" + c.expected);
        EXPECT_EQ(after, before) << "every other file as it was";
    }
}

}  // namespace
