/*
 * Checks the profile file format in both directions: records built in memory are written and
 * compared with stored golden files, and those files are read back whole, patched or cut short.
 * Small helpers turn each step into plain byte vectors that a test can alter before reading. The
 * patching offsets hold only for a new record, whose lists are empty.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ByteBuilder.h"
#include "Player/UserList.h"
#include "SampleProfiles.h"
#include "platform/Paths.h"
#include "qmxcore/WideText.h"

namespace {

// A failed read is reported with the file name and the test goes on, since the fatal ASSERT form
// cannot be used in a function that returns a value.
std::vector<uint8_t> Fixture(const char* name) {
    std::vector<unsigned char> bytes;
    EXPECT_TRUE(platform::ReadWholeFile(
        qmxcore::FromUtf8(std::string(LW_FIXTURES_DIR) + "/profiles/" + name), bytes))
        << name;
    return bytes;
}

std::vector<uint8_t> Write(const SUserInfo& u) {
    qmxcore::CBinaryWriter out;
    EXPECT_TRUE(CUserList::WriteUser(u, out));
    return out.Bytes();
}

bool Read(const std::vector<uint8_t>& bytes, SUserInfo& u) {
    qmxcore::CBinaryReader in(bytes);
    return CUserList::ReadUser(u, in);
}

// Narrows the reference so that EXPECT_EQ compares as SUserInfoFields. Nothing is copied, so the
// result must not outlive u.
const SUserInfoFields& Fields(const SUserInfo& u) {
    return u;
}

// Offsets in the file of a new record: fields 1-14 take 820 bytes, an empty game-state
// store 236.
constexpr size_t kLevelsCount = 1056;
// The two lists before it are empty, just a 4-byte count each: 1056 + 4 + 4 = 1064. An entry in
// either would move this offset.
constexpr size_t kCountersCount = 1064;

std::vector<uint8_t> WithInt(std::vector<uint8_t> bytes, size_t offset, int32_t value) {
    std::memcpy(bytes.data() + offset, &value, 4);
    return bytes;
}

TEST(ProfileFile, NewRecordIsTheGoldenFile) {
    const std::vector<uint8_t> bytes = Write(MakeNewProfile(L"Anna"));
    EXPECT_EQ(bytes.size(), 1364u);
    // The terms are in file order, so running sums give offsets: the first six reach 1056, and the
    // 12 after them is three list counts, at 1056, 1060 and 1064.
    EXPECT_EQ(bytes.size(),
              4u + 520 + 200 + 36 + 60 + 236 + 12 + 4 + 4 + 4 + 4 + 100 + 4 + 100 + 68 + 8);
    EXPECT_EQ(bytes, Fixture("new_anna.dat"));
}

TEST(ProfileFile, PopulatedRecordRoundTrips) {
    const SUserInfo record = MakePopulatedProfile();
    const std::vector<uint8_t> golden = Fixture("populated_anna.dat");
    EXPECT_EQ(Write(record), golden);

    SUserInfo loaded;
    ASSERT_TRUE(Read(golden, loaded));
    EXPECT_EQ(Fields(loaded), Fields(record));
    EXPECT_EQ(Write(loaded), golden);
}

TEST(ProfileFile, NamelessRecordWritesNothing) {
    qmxcore::CBinaryWriter out;
    EXPECT_TRUE(CUserList::WriteUser(SUserInfo(), out));
    EXPECT_EQ(out.Size(), 0u);
}

TEST(ProfileFile, ReadEdgeCases) {
    const std::vector<uint8_t> fresh = Fixture("new_anna.dat");
    const std::vector<uint8_t> full = Fixture("populated_anna.dat");
    // The populated file ends with SeenRoliki: a count and two 60-byte names.
    const std::vector<uint8_t> upToField43(full.begin(), full.end() - (4 + 2 * 60));
    std::vector<uint8_t> extra = full;
    extra.insert(extra.end(), {1, 2, 3, 4, 5});
    std::vector<uint8_t> noZeroUnit = fresh;
    // Makes all 260 two-byte units of the name field nonzero, so no terminator is left.
    std::memset(noZeroUnit.data() + 4, 'A', 520);

    // The two count cases claim more than the file holds: a counter takes 64 bytes, and only 296
    // bytes follow the counter count in a new record.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        bool ok;
    } cases[] = {
        {"version 1", WithInt(full, 0, 1), false},
        {"version 3", WithInt(full, 0, 3), false},
        {"version only", {2, 0, 0, 0}, false},
        {"empty file", {}, false},
        {"ends after field 43", upToField43, false},
        {"extra bytes after field 44", extra, true},
        {"name without its 0 unit", noZeroUnit, false},
        {"level count past the end", WithInt(fresh, kLevelsCount, 1), false},
        {"huge counter count", WithInt(fresh, kCountersCount, 0x7FFFFFFF), false},
    };
    for (const auto& c : cases) {
        SUserInfo u;
        EXPECT_EQ(Read(c.bytes, u), c.ok) << c.what;
    }
}

TEST(ProfileFile, VersionIsCheckedBeforeAnythingElse) {
    SUserInfo u;
    // The name comes right after the 4-byte version, so a reader that stored it before rejecting
    // version 1 would be caught here.
    ASSERT_FALSE(Read(WithInt(Fixture("populated_anna.dat"), 0, 1), u));
    EXPECT_TRUE(u.Name.empty());
}

TEST(ProfileFile, NegativeCountsReadAsEmptyLists) {
    const std::vector<uint8_t> fresh = Fixture("new_anna.dat");
    // Every list count of a new record's file.
    for (size_t offset : {kLevelsCount, size_t{1060}, kCountersCount, size_t{1072}, size_t{1080},
                          size_t{1184}, size_t{1356}, size_t{1360}}) {
        // A count of -5 must leave the reader aligned on the fields behind it, just as 0 does.
        SUserInfo u;
        EXPECT_TRUE(Read(WithInt(fresh, offset, -5), u)) << offset;
        EXPECT_EQ(Fields(u), Fields(MakeNewProfile(L"Anna"))) << offset;
    }
}

TEST(ProfileFile, UnlockListsWithNoEntriesKeepWhatTheRecordHeld) {
    SUserInfo u;
    u.PassedMiniGames = {L"kept"};
    ASSERT_TRUE(Read(Fixture("new_anna.dat"), u));
    EXPECT_EQ(u.PassedMiniGames, std::vector<std::wstring>{L"kept"});
    // Reading into the same record again shows that a list with entries replaces "kept" rather
    // than adding to it.
    ASSERT_TRUE(Read(Fixture("populated_anna.dat"), u));
    EXPECT_EQ(u.PassedMiniGames, MakePopulatedProfile().PassedMiniGames);
}

TEST(ProfileFile, MapsInAscendingCodeUnitOrder) {
    SUserInfo u = MakeNewProfile(L"Anna");
    u.SetBackVisible(L"Back_2", L"a", nullptr, 1);
    u.SetBackVisible(L"Back_10", L"a", nullptr, 1);
    u.Counters[L"c_2"] = 2;
    u.Counters[L"c_10"] = 10;
    const std::vector<uint8_t> bytes = Write(u);
    auto find = [&](const char* text) {
        std::vector<uint8_t> units;
        for (const char* p = text; *p; ++p)
            units.insert(units.end(), {uint8_t(*p), 0});
        units.insert(units.end(), {0, 0});
        return std::search(bytes.begin(), bytes.end(), units.begin(), units.end()) - bytes.begin();
    };
    // Order goes by code unit, not by number: '1' (0x31) is below '2' (0x32), so Back_10 comes
    // first although it was added later.
    EXPECT_LT(find("Back_10"), find("Back_2"));
    EXPECT_LT(find("c_10"), find("c_2"));
}

TEST(ProfileFile, FirstOfTwoEqualKeysStays) {
    const std::vector<uint8_t> fresh = Fixture("new_anna.dat");
    auto level = [](const char* objectName) {
        SBackSaveInfo back;
        back.SetVisible(qmxcore::FromUtf8(objectName).c_str(), nullptr, 1);
        qmxcore::CBinaryWriter out;
        back.Save(out);
        return CByteBuilder().Text("L", 60).Raw(out.Bytes()).bytes;
    };
    // Splices entries into a new record's file: its head up to the level count, two levels with
    // the same key, an empty list, two counters with the same key, then the tail from 1068, just
    // past the old counter count.
    CByteBuilder b;
    b.Raw({fresh.begin(), fresh.begin() + kLevelsCount})
        .Int(2)
        .Raw(level("first"))
        .Raw(level("second"))
        .Int(0)
        .Int(2)
        .Text("k", 60)
        .Int(1)
        .Text("k", 60)
        .Int(2)
        .Raw({fresh.begin() + kCountersCount + 4, fresh.end()});
    SUserInfo u;
    ASSERT_TRUE(Read(b.bytes, u));
    EXPECT_TRUE(u.BackHasRecord(L"L", L"first", nullptr));
    EXPECT_EQ(u.Counters[L"k"], 1);
}

TEST(ProfileFile, EveryTruncationFailsCleanly) {
    const std::vector<uint8_t> full = Fixture("populated_anna.dat");
    for (size_t cut = 0; cut < full.size(); ++cut) {
        SUserInfo u;
        qmxcore::CBinaryReader in(std::span(full.data(), cut));
        EXPECT_FALSE(CUserList::ReadUser(u, in)) << cut;
    }
}

TEST(ProfileFile, OverlongTextsAreCutToTheirFields) {
    SUserInfo u = MakeNewProfile(std::wstring(300, L'n'));
    u.StepName = std::wstring(60, L's');
    u.AfterHogItem = std::wstring(40, L'a');
    u.Inventory = {{std::wstring(45, L'i'), 1}};
    const std::vector<uint8_t> bytes = Write(u);
    SUserInfo back;
    ASSERT_TRUE(Read(bytes, back));
    // One unit of each field is kept for the closing 0: the 520-byte name holds 520 / 2 - 1 = 259
    // characters.
    EXPECT_EQ(back.Name, std::wstring(259, L'n'));
    EXPECT_EQ(back.StepName, std::wstring(49, L's'));
    EXPECT_EQ(back.AfterHogItem, std::wstring(29, L'a'));
    EXPECT_EQ(back.Inventory[0].Name, std::wstring(39, L'i'));
}

// U+1F600 needs two 16-bit units in the file, so both must be written and joined again on reading.
TEST(ProfileFile, TextOutsideTheBasicPlaneSurvives) {
    SUserInfo u = MakeNewProfile(L"Zo\u00eb \U0001F600");
    SUserInfo back;
    ASSERT_TRUE(Read(Write(u), back));
    EXPECT_EQ(back.Name, u.Name);
}

}  // namespace
