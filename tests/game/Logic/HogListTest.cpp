// The hidden-object lines: pieces grouped by display name, names on free lines, the rest
// held back with their objects off until a line empties.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "Player/SUserInfo.h"
#include "qmxcore/BinaryStream.h"
#include "qmxgame/GameCore.h"

namespace {

using TCalls = std::vector<std::wstring>;

// The objects the lines switch on and off.
class CSwitchRecordingBack : public CBaseBack {
public:
    using CBaseBack::CBaseBack;
    // Records the call instead of passing it to the base class. Each call becomes one "name=value"
    // string, so a test compares names, values and order in a single list.
    void SetObjUpdateAll(const std::wstring& name, int v) override {
        switches.push_back(name + L"=" + std::to_wstring(v));
    }
    TCalls switches;
};

// Tasks are written to the global CurrentUser, listed through the episode and read back from the
// same store, so a test sees both the records returned and what listing them changed in the
// profile. The globals are reset before and after each test because they outlive the fixture.
class HogListTest : public ::testing::Test {
protected:
    void SetUp() override {
        CurrentUser = SUserInfo();
        HogListSize = 8;
        // The global points at a member of this fixture, so TearDown must null it before the
        // fixture is destroyed.
        Logic = &logic;
        episod.CurrentBack = &back;
    }
    void TearDown() override {
        Logic = nullptr;
        HogListSize = 8;
        CurrentUser = SUserInfo();
    }
    // A "hog" task T with the pieces numbered, all still to find.
    void Task(const std::vector<int>& numbers) {
        SComplexSaveInfo entry;
        entry.Name = L"T";
        entry.State = 1;
        for (int n : numbers)
            entry.Kusoks.push_back({n, 1, 0, L""});
        CurrentUser.LogicSaveInfo.SetComplex(L"hog", entry);
    }
    // Needs Task to have stored T first. The reference leads into CurrentUser itself, so writing
    // through it changes the profile the next listing reads. It is looked up afresh on each call,
    // which keeps it valid after the store is replaced.
    SComplexSaveInfo& Entry() {
        SComplexSaveInfo* entry = nullptr;
        EXPECT_TRUE(CurrentUser.LogicSaveInfo.FindComplex(L"hog", L"T", entry));
        return *entry;
    }
    // Searches by piece number, not by position. An unknown number fails the test but still
    // returns the first piece, since a reference has to refer to something; the list must
    // therefore not be empty.
    SKusokSaveInfo& Piece(int n) {
        for (SKusokSaveInfo& piece : Entry().Kusoks)
            if (piece.Num == n)
                return piece;
        ADD_FAILURE() << "no piece " << n;
        return Entry().Kusoks.front();
    }
    void Name(const std::wstring& key, const std::wstring& text) {
        logic.HogPredmets[key].Text = text;
    }
    // Starts from an empty vector and lists T from the stored state, so a piece changed between
    // two calls shows in the second.
    std::vector<SHogListEntry> Lines() {
        std::vector<SHogListEntry> lines;
        episod.GetHogList(lines, L"T");
        return lines;
    }
    // The precision pads to at least two digits: 7 gives HK_T_07 and 12 gives HK_T_12. Sixteen
    // characters hold the prefix, the ten digits of the largest int and the terminator.
    static std::wstring Key(int n) {
        wchar_t key[16];
        std::swprintf(key, 16, L"HK_T_%.2d", n);
        return key;
    }

    // Declared before the scene, which is given its address: members are built in this order and
    // destroyed in reverse.
    qmxgame::CGameCore core;
    CLogic logic;
    CSwitchRecordingBack back{&core};
    CBaseEpisod episod;
};

TEST_F(HogListTest, TwelveNamesOnEightLines) {
    std::vector<int> numbers;
    for (int n = 1; n <= 12; ++n) {
        numbers.push_back(n);
        Name(Key(n), L"name " + std::to_wstring(n));
    }
    Task(numbers);

    std::vector<SHogListEntry> lines = Lines();
    ASSERT_EQ(lines.size(), 12u);
    for (int n = 1; n <= 12; ++n) {
        const SHogListEntry& record = lines[n - 1];
        SCOPED_TRACE(n);
        EXPECT_EQ(record.Text, L"name " + std::to_wstring(n));
        EXPECT_EQ(record.Line, n <= 8 ? n : 0);
        EXPECT_EQ(record.LineFade, 1.0f);
        EXPECT_EQ(record.Active, std::vector<int32_t>{n});
        EXPECT_EQ(Piece(n).Line, n <= 8 ? n : 0);
        // Listing also writes to the store. A held-back piece has ToFind 0 although nobody found
        // it; its Line of 0 tells it from a found piece, which keeps its line number.
        EXPECT_EQ(Piece(n).ToFind, n <= 8 ? 1 : 0);
    }
    EXPECT_EQ(back.switches, (TCalls{L"HK_T_09=0", L"HK_T_10=0", L"HK_T_11=0", L"HK_T_12=0"}));

    // Line 3's piece is found: the first waiting name takes the line.
    Piece(3).ToFind = 0;
    // Cleared so that the later comparison sees just the switches of the second listing.
    back.switches.clear();
    lines = Lines();
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[2].Line, 3);
    EXPECT_TRUE(lines[2].Active.empty());
    EXPECT_EQ(lines[8].Line, 3);
    EXPECT_EQ(lines[8].LineFade, -3.0f);
    EXPECT_EQ(lines[8].Active, std::vector<int32_t>{9});
    EXPECT_TRUE(lines[8].Inactive.empty());
    EXPECT_EQ(Piece(9).ToFind, 1);
    EXPECT_EQ(Piece(9).Line, 3);
    // One emptied line admits one name, so 10 to 12 keep waiting.
    for (int n = 10; n <= 12; ++n) {
        EXPECT_EQ(lines[n - 1].Line, 0);
        EXPECT_EQ(Piece(n).ToFind, 0);
    }
    // The waiting names are switched off again as they are grouped, then name 9 on.
    EXPECT_EQ(back.switches,
              (TCalls{L"HK_T_09=0", L"HK_T_10=0", L"HK_T_11=0", L"HK_T_12=0", L"HK_T_09=1"}));

    // The lines last in the profile: written and read, the same lines come back.
    qmxcore::CBinaryWriter out;
    ASSERT_TRUE(CurrentUser.LogicSaveInfo.Save(out));
    // Read into a fresh object, so what comes back can only be from the written bytes.
    SLogicSaveInfo read;
    qmxcore::CBinaryReader in(out.Bytes());
    ASSERT_TRUE(read.Load(in));
    CurrentUser.LogicSaveInfo = read;
    EXPECT_EQ(Piece(9).Line, 3);
    EXPECT_EQ(Piece(9).ToFind, 1);
    EXPECT_EQ(Piece(10).ToFind, 0);
    std::vector<SHogListEntry> again = Lines();
    ASSERT_EQ(again.size(), 12u);
    EXPECT_EQ(again[8].Line, 3);
    EXPECT_EQ(again[8].LineFade, 1.0f);
}

TEST_F(HogListTest, Grouping) {
    // The expected texts and active pieces are matched by record index. Empty texts mark the case
    // with twelve records, which is checked by samples instead.
    struct SCase {
        const char* what;
        std::vector<int> pieces;
        std::vector<std::pair<std::wstring, std::wstring>> names;  // key, text
        std::vector<std::wstring> texts;
        std::vector<std::vector<int32_t>> active;
    };
    const SCase cases[] = {
        {"three keys of one name make one record",
         {1, 2, 3},
         {{L"HK_T_01", L"crate"}, {L"HK_T_02", L"crate"}, {L"HK_T_03", L"crate"}},
         {L"crate"},
         {{1, 2, 3}}},
        {"a key without an entry, or with an empty text, shows itself",
         {1, 2},
         {{L"HK_T_02", L""}},
         {L"HK_T_01", L"HK_T_02"},
         {{1}, {2}}},
        {"a gap in the numbers ends the grouping",
         {1, 2, 4},
         {},
         {L"HK_T_01", L"HK_T_02"},
         {{1}, {2}}},
        {"two digits below ten, plain numbers from ten on",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         {{L"HK_T_07", L"seven"}, {L"HK_T_12", L"twelve"}},
         {},
         {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The same CLogic serves every case, so names left from the previous one would alter the
        // grouping.
        logic.HogPredmets.clear();
        for (const auto& [key, text] : c.names)
            Name(key, text);
        Task(c.pieces);
        std::vector<SHogListEntry> lines = Lines();
        if (c.texts.empty()) {
            ASSERT_EQ(lines.size(), 12u);
            // Index 6 is piece 7, found under the padded key; index 11 is piece 12, found under
            // the plain one. Piece 11 has no name and shows its key.
            EXPECT_EQ(lines[6].Text, L"seven");
            EXPECT_EQ(lines[11].Text, L"twelve");
            EXPECT_EQ(lines[10].Text, L"HK_T_11");
            continue;
        }
        ASSERT_EQ(lines.size(), c.texts.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].Text, c.texts[i]);
            EXPECT_EQ(lines[i].Active, c.active[i]);
            EXPECT_EQ(lines[i].Line, static_cast<int>(i) + 1);
        }
    }
}

TEST_F(HogListTest, NothingChangesWithoutTaskOrWhenEveryNameFits) {
    // No "hog" entry: the list stays empty and the store and scene are untouched.
    const SLogicSaveInfo before = CurrentUser.LogicSaveInfo;
    std::vector<SHogListEntry> lines;
    EXPECT_EQ(episod.GetHogList(lines, L"T"), 0);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(CurrentUser.LogicSaveInfo, before);
    EXPECT_TRUE(back.switches.empty());

    // "hog2": four lines, four names: nobody is held back.
    HogListSize = 4;
    Task({1, 2, 3, 4});
    lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(Piece(n).ToFind, 1);
        EXPECT_EQ(Piece(n).Line, n);
    }
    std::vector<SHogListEntry> copy = lines;
    copy[3].Line = 0;  // even a record off the panel is kept while all fit
    episod.ClearHiddenHogPieces(L"T", copy);
    EXPECT_EQ(Piece(4).ToFind, 1);
    // The recorder is not cleared in this test, so this covers the listing and the direct call
    // together.
    EXPECT_TRUE(back.switches.empty());
}

}  // namespace
