/*
 * Runs CUserList, the list of player profiles, against a real temporary folder and checks what
 * ends up on disk. The fixture gives each test a root folder; the list works in its Users
 * subfolder, and the helpers write, list and decode files there through the same WriteUser and
 * ReadUser format functions the list offers. A typical test puts files down, points a list at the
 * root, calls LoadAll, changes a record and then compares the folder. Destroying a list also
 * writes profiles, so some tests end it in an inner block before they look. The closing tests
 * cover ProfileFileName, which maps a player name to a file name, and the process-wide SaveFolder.
 */
#include "Player/UserList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "Player/ProfileFileName.h"
#include "SampleProfiles.h"
#include "platform/SafeFile.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/WideText.h"
#include "support/AddressSpaceChild.h"
#include "support/FifoGuard.h"
#include "support/Sanitizers.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class UserListTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(mTemp.Path().empty());
        mRoot = mTemp.Root();
        // The path is only named here, not created, so a test can start without a Users folder.
        mUsers = mRoot / "Users";
    }
    // The fault hook belongs to the process, not to a list. Clearing it here keeps a test that
    // stopped early on an ASSERT from making later tests' writes fail.
    void TearDown() override { platform::SetWriteFaultHookForTests(nullptr); }

    void MakeList(CUserList& list) { list.SetSaveFolder(mRoot.wstring()); }

    // Serialises the record and then stamps the version over its first four bytes, so any version
    // but 2 yields a file that is whole except for its number. The ASSERT leaves just this helper;
    // the calling test goes on.
    void PutFile(const std::string& name, const SUserInfo& u, uint32_t version = 2) {
        qmxcore::CBinaryWriter out;
        ASSERT_TRUE(CUserList::WriteUser(u, out));
        std::memcpy(out.Bytes().data(), &version, 4);
        fs::create_directories(mUsers);
        std::ofstream f(mUsers / name, std::ios::binary);
        f.write(reinterpret_cast<const char*>(out.Bytes().data()), out.Size());
    }

    // Subfolders are listed along with files. The exists check matters because directory_iterator
    // throws on a missing folder, and the set makes comparisons independent of the order the file
    // system reports.
    std::set<std::string> Files() const {
        std::set<std::string> names;
        if (fs::exists(mUsers)) {
            for (const auto& e : fs::directory_iterator(mUsers))
                names.insert(e.path().filename().string());
        }
        return names;
    }

    // A file that can't be opened reads as an empty string, so a comparison with expected content
    // fails instead of throwing.
    std::string Bytes(const std::string& name) const {
        std::ifstream f(mUsers / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }

    // A record that doesn't decode fails the test through EXPECT but is still returned, so later
    // checks on it may fail as well.
    SUserInfo ReadFile(const std::string& name) const {
        std::ifstream f(mUsers / name, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), {});
        SUserInfo u;
        qmxcore::CBinaryReader in(bytes);
        EXPECT_TRUE(CUserList::ReadUser(u, in)) << name;
        return u;
    }

    testing_support::TempFolder mTemp;
    fs::path mRoot;
    fs::path mUsers;
};

TEST_F(UserListTest, NoFolderIsCreatedAndEmpty) {
    CUserList list;
    MakeList(list);
    EXPECT_EQ(list.Reload(), 1);
    EXPECT_TRUE(fs::is_directory(mUsers));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.HasBadFiles());
}

TEST_F(UserListTest, LoadSkipsFoldersAndNotesBadFiles) {
    PutFile("anna.dat", MakeNewProfile(L"Anna"));
    // Version 1 is what makes this file bad; its record is otherwise written like the others.
    PutFile("broken.dat", MakeNewProfile(L"Broken"), 1);
    PutFile("CARL.DAT", MakeNewProfile(L"Carl"));
    PutFile("notes.txt", MakeNewProfile(L"Notes"));
    fs::create_directories(mUsers / "old.dat");
    CUserList list;
    MakeList(list);
    list.LoadAll();
    std::vector<std::wstring> names;
    list.GetNames(names);
    // Upper case sorts first: the C of CARL.DAT is 67 and the a of anna.dat is 97. CARL.DAT also
    // shows that the extension is matched in either case, while notes.txt and the folder old.dat
    // are passed over without counting as bad.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Carl", L"Anna"})) << "name order of files";
    ASSERT_TRUE(list.HasBadFiles());
    EXPECT_EQ(list.GetFirstBadFile(), L"broken.dat");
    EXPECT_TRUE(qmxcore::CoreLog().Contains(L"broken.dat"));

    list.DeleteFirstBadFile();
    EXPECT_FALSE(list.HasBadFiles());
    EXPECT_EQ(Files().count("broken.dat"), 0u);
}

TEST_F(UserListTest, DeleteFirstBadFileWhenTheFolderVanished) {
    PutFile("broken.dat", MakeNewProfile(L"B"), 7);
    CUserList list;
    MakeList(list);
    list.LoadAll();
    fs::remove_all(mUsers);
    // The file is already gone, yet the entry has to leave the bad list, or a caller that loops
    // while HasBadFiles would not end. The folder is made again on the way.
    list.DeleteFirstBadFile();
    EXPECT_TRUE(fs::is_directory(mUsers));
    EXPECT_FALSE(list.HasBadFiles());
}

TEST_F(UserListTest, Lookups) {
    CUserList list;
    MakeList(list);
    list.Add(MakeNewProfile(L"Anna"));
    list.Add(MakeNewProfile(L"\u00c9mile"));
    // A recognisable name in the output record shows whether a failed lookup wrote to it.
    SUserInfo out = MakeNewProfile(L"untouched");
    EXPECT_EQ(list.FindByName(L"ANNA", out), 0);
    EXPECT_EQ(out.Name, L"Anna");
    out.Name = L"untouched";
    EXPECT_EQ(list.FindByName(L"Bob", out), -1);
    EXPECT_EQ(out.Name, L"untouched");

    // With two players the valid indexes are 0 and 1, so -1 and 2 are the nearest misses on either
    // side.
    const struct { int index, result; } indexes[] = {{-1, 0}, {2, 0}, {0, 1}, {1, 1}};
    for (const auto& c : indexes) {
        out.Name = L"untouched";
        EXPECT_EQ(list.GetByIndex(c.index, out), c.result) << c.index;
        if (c.result == 0) {
            EXPECT_EQ(out.Name, L"untouched");
        }
    }

    const struct {
        const wchar_t* name;
        bool exists;
    } names[] = {{L"  anna  ", true},   {L"an na", false},  {L"\u00e9mile", false},
                 {L"\u00c9MILE", true}, {L"\tanna", false}, {L"", false}};
    for (const auto& c : names)
        EXPECT_EQ(list.NameExists(c.name), c.exists);
}

TEST_F(UserListTest, AddOrReplaceIgnoresCaseAndWritesOneFile) {
    PutFile("Anna.dat", MakeNewProfile(L"Anna"));
    CUserList list;
    MakeList(list);
    list.LoadAll();
    SUserInfo anna = MakePopulatedProfile();
    anna.Name = L"anna";
    EXPECT_TRUE(list.AddOrReplace(anna));
    EXPECT_EQ(list.Count(), 1);
    std::vector<std::wstring> names;
    list.GetNames(names);
    EXPECT_EQ(names, std::vector<std::wstring>{L"anna"});
    // The spelling of the file name is left open; what counts is that one file remains and that
    // its record carries the new spelling of the name.
    const std::set<std::string> files = Files();
    ASSERT_EQ(files.size(), 1u) << "no stale twin that differs in case";
    EXPECT_EQ(ReadFile(*files.begin()).Name, L"anna");
}

// Two players saved in turn, a large one and a small one: each file holds exactly its own
// record, and a save of an unchanged record writes nothing.
TEST_F(UserListTest, PlayersSavedInTurnEachWriteTheirOwnBytes) {
    CUserList list;
    MakeList(list);
    list.LoadAll();
    SUserInfo large = MakePopulatedProfile();
    large.Name = L"Large";
    const SUserInfo small = MakeNewProfile(L"Small");
    EXPECT_TRUE(list.AddOrReplace(large));
    EXPECT_TRUE(list.AddOrReplace(small));
    // One changed field forces the large record out again after the small one, so bytes left over
    // from either save would show in the comparison below.
    large.HintTimer = 12.5f;
    EXPECT_TRUE(list.AddOrReplace(large));
    const std::pair<const char*, const SUserInfo*> files[] = {{"Large.dat", &large},
                                                              {"Small.dat", &small}};
    for (const auto& [file, record] : files) {
        qmxcore::CBinaryWriter expected;
        ASSERT_TRUE(CUserList::WriteUser(*record, expected));
        EXPECT_EQ(Bytes(file), std::string(expected.Bytes().begin(), expected.Bytes().end()))
            << file;
    }
    // With the file removed behind the list's back, a real write would bring it back. The save
    // still returns true, because the record equals the one last written.
    fs::remove(mUsers / "Small.dat");
    EXPECT_TRUE(list.AddOrReplace(small));
    EXPECT_FALSE(fs::exists(mUsers / "Small.dat")) << "an unchanged record was written again";
}

TEST_F(UserListTest, NothingForNamelessOrReplayRecords) {
    CUserList list;
    MakeList(list);
    list.LoadAll();
    SUserInfo replay = MakeNewProfile(L"Anna");
    replay.ReplayMiniGame = L"mg_clock";
    list.AddOrReplace(replay);
    list.AddOrReplace(SUserInfo());
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(Files().empty());
    // Add is the other way into the list. Whatever it does with a nameless record, SaveAll has to
    // report success and leave the folder empty.
    list.Add(SUserInfo());
    EXPECT_TRUE(list.SaveAll());
    EXPECT_TRUE(Files().empty()) << "no nameless .dat";
}

TEST_F(UserListTest, DeleteRemovesProfileAndFile) {
    PutFile("Anna.dat", MakeNewProfile(L"Anna"));
    PutFile("Bob.dat", MakeNewProfile(L"Bob"));
    CUserList list;
    MakeList(list);
    list.LoadAll();
    // The name is matched without regard to case; the unknown name further down changes nothing.
    list.DeleteUser(L"ANNA");
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(Files(), std::set<std::string>{"Bob.dat"});
    list.DeleteUser(L"nobody");
    EXPECT_EQ(list.Count(), 1);
}

// A loaded profile stays tied to the file it was read from, even when that isn't the name
// ProfileFileName would give it. Saving, replacing and deleting Bob must therefore all act on
// x.dat.
TEST_F(UserListTest, ProfileFromAnotherFileName) {
    PutFile("x.dat", MakeNewProfile(L"Bob"));
    const std::string before = Bytes("x.dat");
    {
        CUserList list;
        MakeList(list);
        list.LoadAll();
        std::vector<std::wstring> names;
        list.GetNames(names);
        EXPECT_EQ(names, std::vector<std::wstring>{L"Bob"});
        EXPECT_TRUE(list.SaveAll());
        EXPECT_EQ(Files(), std::set<std::string>{"x.dat"}) << "no second file for Bob";
        EXPECT_EQ(Bytes("x.dat"), before) << "nothing changed, nothing written";
        SUserInfo bob = MakeNewProfile(L"BOB");
        bob.GhostCount = 4;
        EXPECT_TRUE(list.AddOrReplace(bob));
        EXPECT_EQ(Files(), std::set<std::string>{"x.dat"});
        EXPECT_EQ(ReadFile("x.dat").GhostCount, 4) << "saved back to the file it came from";
        list.DeleteUser(L"bob");
        EXPECT_TRUE(Files().empty()) << "a delete removes the file it came from";
    }
}

TEST_F(UserListTest, DestructionWritesEveryProfile) {
    {
        CUserList list;
        MakeList(list);
        list.LoadAll();
        for (int i = 0; i < 21; ++i)
            list.Add(MakeNewProfile(L"P" + std::to_wstring(i)));
        EXPECT_EQ(list.Count(), 21);
        SUserInfo out;
        EXPECT_EQ(list.GetByIndex(20, out), 1);
        EXPECT_EQ(out.Name, L"P20");
    }
    // Counted after the block, since nothing in it saves explicitly: the 21 files come from the
    // destructor.
    EXPECT_EQ(Files().size(), 21u);
}

TEST_F(UserListTest, NamesThatAreNotFileNames) {
    // Path separators, dots, a control character, the escape sign itself, a wildcard, and 259
    // letters of two UTF-8 bytes each, 518 bytes, which is more than common file systems allow in
    // one name.
    const std::wstring names[] = {
        L"../evil", L"a/b\\c", L"..", L"tab\there", L"50%", L"what?", std::wstring(259, L'\u0416')};
    {
        CUserList list;
        MakeList(list);
        list.LoadAll();
        for (const std::wstring& name : names)
            EXPECT_TRUE(list.AddOrReplace(MakeNewProfile(name)));
    }
    // Used as it stands, ../evil would climb out of Users and land here.
    EXPECT_FALSE(fs::exists(mRoot / "evil.dat"));
    EXPECT_EQ(Files().size(), std::size(names)) << "every file inside the Users folder";
    // A second list that knows only the disk must find each full name, so the names have to come
    // from the records and not from the escaped or shortened file names.
    CUserList again;
    MakeList(again);
    again.LoadAll();
    for (const std::wstring& name : names) {
        SUserInfo out;
        EXPECT_GE(again.FindByName(name, out), 0);
    }
    EXPECT_FALSE(again.HasBadFiles());
}

TEST_F(UserListTest, FailedWriteKeepsThePreviousProfile) {
    // Large enough to be written in several chunks.
    SUserInfo big = MakePopulatedProfile();
    for (int i = 0; i < 1000; ++i)
        big.SetBackInt(L"Back_1", (L"o" + std::to_wstring(i)).c_str(), nullptr, i);
    CUserList list;
    MakeList(list);
    list.LoadAll();
    ASSERT_TRUE(list.AddOrReplace(MakePopulatedProfile()));
    // At 0 the very first write fails. At 65536 the chunks that start below that offset succeed
    // and a later one fails, which leaves a half-written file to clean up.
    for (size_t failAt : {size_t{0}, size_t{65536}}) {
        platform::SetWriteFaultHookForTests([failAt](size_t offset) { return offset < failAt; });
        qmxcore::CoreLog().ClearEntries();
        // The second round passes the same record again and must fail again: a failed save may not
        // count as written, or the unchanged check would skip the write and return true.
        EXPECT_FALSE(list.AddOrReplace(big)) << failAt;
        EXPECT_TRUE(qmxcore::CoreLog().Contains(L"Failed to write profile Anna")) << failAt;
        platform::SetWriteFaultHookForTests(nullptr);
        EXPECT_EQ(Files(), std::set<std::string>{"Anna.dat"}) << "no temporary file left";
        const SUserInfo onDisk = ReadFile("Anna.dat");
        EXPECT_EQ(static_cast<const SUserInfoFields&>(onDisk),
                  static_cast<const SUserInfoFields&>(MakePopulatedProfile()));
    }
    ASSERT_TRUE(list.AddOrReplace(big));
    // o999 is the last of the thousand records added, so finding it shows the save reached that
    // far.
    EXPECT_TRUE(ReadFile("Anna.dat").BackHasRecord(L"Back_1", L"o999", nullptr));
}

// A file far larger than any profile (a sparse 3 GiB one here) is neither read nor offered
// for deletion as damaged; the other players load. Under a 4 GiB address space reading it
// whole would end the process.
TEST_F(UserListTest, AFileLargerThanAnyProfileIsSkippedAndKept) {
    PutFile("Anna.dat", MakeNewProfile(L"Anna"));
    // 3 << 30 is 3221225472, too large for a 32-bit int, hence the wide type before the shift.
    const uintmax_t hugeSize = uintmax_t{3} << 30;
    { std::ofstream(mUsers / "huge.dat", std::ios::binary) << "x"; }
    fs::resize_file(mUsers / "huge.dat", hugeSize);
    qmxcore::CoreLog().ClearEntries();
    // Folds every check into one number, 0 for success, because the limited run hands back a
    // single result.
    const auto load = [this] {
        CUserList list;
        MakeList(list);
        list.LoadAll();
        std::vector<std::wstring> names;
        list.GetNames(names);
        // A new player of that name gets a file of its own.
        const bool saved = list.AddOrReplace(MakeNewProfile(L"huge"));
        return names == std::vector<std::wstring>{L"Anna"} && !list.HasBadFiles() && saved &&
                       qmxcore::CoreLog().Count(L"huge.dat is larger than any profile") == 1
                   ? 0
                   : 1;
    };
    // AddressSanitizer reserves far more address space than 4 GiB for its shadow memory, so under
    // it the load runs without the limit.
    if (testing_support::kAddressSanitizer) {
        EXPECT_EQ(load(), 0);
    } else {
        const auto result = testing_support::RunUnderAddressSpaceLimit(
            [](size_t) { return size_t{4} << 30; }, load);
        ASSERT_TRUE(result.has_value()) << "the load did not end normally";
        EXPECT_EQ(*result, 0);
    }
    EXPECT_EQ(fs::file_size(mUsers / "huge.dat"), hugeSize);
    // huge.dat is taken by the skipped file, so the new player gets the same name with ~2 added.
    EXPECT_EQ(Files(), (std::set<std::string>{"Anna.dat", "huge.dat", "huge~2.dat"}));
}

// A FIFO named like a profile (Anna.dat, the file a player named Anna would get) is not
// waited on: it is logged, left as it is, and neither loaded nor written over; the other
// players load and a new Anna gets a file of her own.
TEST_F(UserListTest, AFifoNamedLikeAProfileIsSkippedAndKept) {
    PutFile("Bob.dat", MakeNewProfile(L"Bob"));
    ASSERT_TRUE(testing_support::MakeFifo((mUsers / "Anna.dat").string()));
    qmxcore::CoreLog().ClearEntries();
    // The results start at values that fail the checks below, so a callback that didn't finish
    // can't pass unnoticed.
    std::vector<std::wstring> names;
    bool saved = false;
    bool bad = true;
    // Opening a FIFO for reading normally blocks until something opens it for writing, which would
    // hang the load.
    EXPECT_TRUE(testing_support::ReturnsWithoutWaitingOn((mUsers / "Anna.dat").string(), [&] {
        CUserList list;
        MakeList(list);
        list.LoadAll();
        list.GetNames(names);
        bad = list.HasBadFiles();
        saved = list.AddOrReplace(MakeNewProfile(L"Anna"));
    })) << "the list waited on the FIFO";
    EXPECT_EQ(names, std::vector<std::wstring>{L"Bob"});
    EXPECT_FALSE(bad) << "a FIFO is no damaged profile to offer for deletion";
    EXPECT_TRUE(saved);
    EXPECT_EQ(qmxcore::CoreLog().Count(L"Anna.dat is not a plain file"), 1);
    EXPECT_TRUE(fs::is_fifo(mUsers / "Anna.dat"));
    EXPECT_EQ(Files(), (std::set<std::string>{"Anna.dat", "Anna~2.dat", "Bob.dat"}));
}

TEST(ProfileFileName, PlainNamesKeepTheirFileName) {
    // An unsuitable character becomes % and four hex digits, as / (code 2F) becomes %002F. The %
    // is escaped too, so a name that already looks escaped can't collide with another. An empty
    // name gives an empty result, without .dat.
    const struct {
        const wchar_t* name;
        const wchar_t* file;
    } cases[] = {
        {L"Anna", L"Anna.dat"},   {L"Zo\u00eb B", L"Zo\u00eb B.dat"}, {L"", L""},
        {L"..", L"...dat"},       {L"../x", L"..%002Fx.dat"},         {L"a\\b", L"a%005Cb.dat"},
        {L"50%", L"50%0025.dat"}, {L"t\tab", L"t%0009ab.dat"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProfileFileName(c.name), c.file);
}

TEST(ProfileFileName, LongNamesFitAndStayDistinct) {
    const std::wstring a(259, L'\u0416');
    // The two names differ in their last letter alone, so simply cutting them to length would give
    // both players the same file.
    std::wstring b = a;
    b.back() = L'x';
    const std::wstring fa = ProfileFileName(a);
    EXPECT_LE(qmxcore::ToUtf8(fa).size(), 240u) << "room for the temporary file's suffix";
    EXPECT_NE(fa, ProfileFileName(b));
    EXPECT_EQ(fa.substr(fa.size() - 4), L".dat");
}

}  // namespace

#include "AppGlobals.h"

namespace {

TEST_F(UserListTest, UsesTheProcessSaveFolderByDefault) {
    const std::wstring root = mRoot.wstring();
    // Strictly less, because the copy below takes size() + 1 characters with the terminator. The
    // check comes before SaveFolder is touched, so a failure leaves it as it was.
    ASSERT_LT(root.size(), kAppPathChars);
    wchar_t saved[kAppPathChars];
    std::wmemcpy(saved, SaveFolder, kAppPathChars);
    std::wmemcpy(SaveFolder, root.c_str(), root.size() + 1);
    {
        // No SetSaveFolder here, so the folder has to come from the global. The list also ends
        // before SaveFolder is restored, as its destruction can still write.
        CUserList list;
        EXPECT_EQ(list.GetUsersFolder(), root + L"/Users");
        list.LoadAll();
        list.AddOrReplace(MakeNewProfile(L"Anna"));
    }
    std::wmemcpy(SaveFolder, saved, kAppPathChars);
    EXPECT_EQ(Files(), std::set<std::string>{"Anna.dat"});
}

}  // namespace
