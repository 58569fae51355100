// The demo's customs house played by the player's clicks, headless, through the episode: the
// harbour gate to the warehouse, its side door to the house, the six notes read, and each of
// the six puzzles solved by clicks (the strongbox after one wrong press) until the house's
// work is done; a second walk skips the strongbox as the panel's skip button does.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

#include "CustomsHouseHarness.h"
#include "SkipButtonHarness.h"
#include "support/StartOnWharf.h"

namespace demo_customs_house_by_clicks_test {

using namespace customs_house;
using demo_chapter::kGate;
using demo_chapter::kWarehouse;
using demo_chapter::kWharf;

struct SHouseWalkScenes : SHouseScenes, demo_chapter::SMainLevels {
    explicit SHouseWalkScenes(qmxgame::CGameCore* core) : SHouseScenes(core), SMainLevels(core) {}
};

class DemoCustomsHouseByClicks : public HouseWalkTest<SHouseWalkScenes> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SetUpMainLevels());
        ASSERT_NO_FATAL_FAILURE(AddHouse());
        UsePointer();
    }
    void TearDown() override {
        HouseWalkTest::TearDown();
        CurrentUser = SUserInfo();
    }
    void IntoTheHouse() {
        ASSERT_TRUE(testing_support::StartOnWharf(episod));
        ASSERT_TRUE(episod.Start());
        WalkInto(wharf);
        HoverClick(kGate);
        WalkInto(warehouse);
        EXPECT_EQ(Store().GetSimpleState(L"portal", L"customs_house"), 1);
        // Before the notes, the strongbox is played in vain.
        ASSERT_NO_FATAL_FAILURE(WalkThrough(kSideDoor, house));
        EXPECT_EQ(panel.GetMode(), GPM_PUSH);
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp(kStrongboxOpener, strongbox));
        EXPECT_EQ(panel.GetMode(), GPM_MINIGAME);
        EXPECT_EQ(strongbox.KnowsOrder(), 0);
        for (int k : CRegion_30_2::kOrder) {
            HoverClick(StrongboxButton(k));
            WaitFrames(12);
        }
        EXPECT_EQ(strongbox.IsActive(), 1);
        EXPECT_EQ(Store().GetSimpleState(L"find", L"test_dont_win_game_b30r2"), 0);
        // Its close cross: back to the house.
        HoverClick({1024.0f, 154.0f});
        WaitClosed();
        EXPECT_EQ(Store().GetSimpleState(L"region", kStrongbox), 1);
        HoverClick(kHouseExit);
        WalkInto(warehouse);
        ASSERT_NO_FATAL_FAILURE(EnterAndReadNotes());
        for (const wchar_t* note :
             {L"test_zapiska_mg_b30", L"test_dont_win_game_b30r2", L"test_zapiska_mg_b45",
              L"test_dont_win_game_b45r1", L"B55R2KnowCode", L"B8MGKnowRight", L"B42MGWeKnowRight",
              L"open_game_mgverevka_b5fake", L"B8MGActiveNow"})
            EXPECT_EQ(Store().GetSimpleState(L"find", note), 1) << qmxcore::ToUtf8(note);
        EXPECT_EQ(Store().GetSimpleState(L"find", L"B43Lopatka"), 3);
        // Each note's words stay in the diary, to be read again at its puzzle.
        for (const wchar_t* page :
             {L"note_customs_strongbox", L"note_customs_harmonium", L"note_customs_safe",
              L"note_customs_stones", L"note_customs_vine", L"note_customs_ropes"}) {
            EXPECT_EQ(
                std::count(CurrentUser.DiaryPages.begin(), CurrentUser.DiaryPages.end(), page), 1)
                << qmxcore::ToUtf8(page);
            EXPECT_TRUE(std::filesystem::exists(std::string(LW_SOURCE_DIR) +
                                                "/Data/Interface/Note/" + qmxcore::ToUtf8(page) +
                                                ".xml"))
                << qmxcore::ToUtf8(page);
        }
        EXPECT_FALSE(Store().IsEndDone(kHouse));
    }
    // Whether the house draws that record (the safe, strongbox or harmonium open); -1
    // without the record.
    int Drawn(const wchar_t* record = L"S_customs_safe_open") {
        const int index = house.FindObjectIndex(record);
        return index < 0 ? -1 : house.GetRenderObjects()[index].Visible;
    }
    // What the player's record keeps of it; -1 when nothing.
    static int SafeOpenSaved() {
        int saved = -1;
        CurrentUser.GetBackVisible(kHouse, L"S_customs_safe_open", L"S_customs_safe_open", saved);
        return saved;
    }
    void ExpectTheHouseDone() {
        // Back in the house from the rooms, every solved close-up shows open.
        for (const wchar_t* open :
             {L"S_customs_strongbox_open", L"S_customs_harmonium_open", L"S_customs_safe_open"})
            EXPECT_EQ(Drawn(open), 1) << qmxcore::ToUtf8(open);
        for (const std::wstring& region : {kStrongbox, kHarmonium, kSafe})
            EXPECT_EQ(Store().GetSimpleState(L"region", region), 3) << qmxcore::ToUtf8(region);
        for (const wchar_t* portal : {L"customs_stones", L"customs_vine", L"customs_bells"})
            EXPECT_EQ(Store().GetSimpleState(L"portal", portal), 3) << qmxcore::ToUtf8(portal);
        EXPECT_EQ(Store().GetSimpleState(L"find", L"test_dont_win_game_b30r2"), 3);
        EXPECT_EQ(Store().GetSimpleState(L"find", L"test_dont_win_game_b45r1"), 3);
        EXPECT_EQ(Store().GetSimpleState(L"find", L"B8MGActiveNow"), 3);
        EXPECT_TRUE(Store().IsEndDone(kHouse));
        EXPECT_TRUE(CurrentUser.PassedMiniGames.empty())
            << "none of the house's puzzles is a finished mini-game of the extras";
        // Out again by the way in.
        HoverClick(kHouseExit);
        WalkInto(warehouse);
        episod.Stop();
    }
};

TEST_F(DemoCustomsHouseByClicks, EveryNoteReadAndEveryPuzzleSolvedByClicks) {
    ASSERT_NO_FATAL_FAILURE(IntoTheHouse());
    // With the notes read, the work the map and the hint see is the puzzles: the close-ups'
    // in the house itself, the rooms' in each room behind its door.
    EXPECT_EQ(house.CollectHintTargets(), 1);
    EXPECT_EQ(Drawn(L"S_customs_strongbox_open"), 0) << "shut until solved";
    ASSERT_NO_FATAL_FAILURE(SolveStrongbox());
    EXPECT_EQ(Store().GetSimpleState(L"find", L"test_dont_win_game_b30r2"), 3);
    EXPECT_EQ(Drawn(L"S_customs_strongbox_open"), 1) << "the house shows it open, not gone";
    EXPECT_EQ(Drawn(L"S_customs_harmonium_open"), 0);
    ASSERT_NO_FATAL_FAILURE(SolveHarmonium());
    EXPECT_EQ(Drawn(L"S_customs_harmonium_open"), 1);
    EXPECT_EQ(house.CollectHintTargets(), 1) << "the safe is left";
    EXPECT_EQ(Drawn(), 0) << "shut until its code is typed";
    ASSERT_NO_FATAL_FAILURE(SolveSafe());
    EXPECT_EQ(house.CollectHintTargets(), 0);
    EXPECT_EQ(Drawn(), 1) << "the house shows the safe open";
    EXPECT_EQ(SafeOpenSaved(), 1) << "and keeps it so on every return";
    EXPECT_EQ(stones.CollectHintTargets(), 1);
    ASSERT_NO_FATAL_FAILURE(SolveStones());
    EXPECT_EQ(stones.CollectHintTargets(), 0);
    ASSERT_NO_FATAL_FAILURE(SolveVine());
    EXPECT_FALSE(Store().IsEndDone(kHouse)) << "the ropes are left";
    EXPECT_EQ(bells.CollectHintTargets(), 1);
    ASSERT_NO_FATAL_FAILURE(SolveBells());
    EXPECT_EQ(bells.CollectHintTargets(), 0);
    ExpectTheHouseDone();
}

// The skip as the panel's button runs it on the current scene: the strongbox, its note read,
// presses all its buttons and opens half a second later.
TEST_F(DemoCustomsHouseByClicks, TheSkipOpensTheStrongbox) {
    ASSERT_NO_FATAL_FAILURE(IntoTheHouse());
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp(kStrongboxOpener, strongbox));
    episod.RunCurrentBackAction(L"a_skip", 0, nullptr, -1);
    WaitFrames(1);
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(strongbox.Button(k).pressed, 1);
    WaitClosed();
    ASSERT_NO_FATAL_FAILURE(SolveHarmonium());
    ASSERT_NO_FATAL_FAILURE(SolveSafe());
    ASSERT_NO_FATAL_FAILURE(SolveStones());
    ASSERT_NO_FATAL_FAILURE(SolveVine());
    ASSERT_NO_FATAL_FAILURE(SolveBells());
    ExpectTheHouseDone();
}

// The panel as the game loads it, the notes read: in each puzzle, close-up or room, its skip
// button clicked too early and again once it has recharged, and back in the house with the
// puzzle solved.
class DemoCustomsHouseSkipButton
    : public skip_button::SkipButtonTest<HouseWalkTest<SHouseWalkScenes>> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SetUpMainLevels());
        ASSERT_NO_FATAL_FAILURE(AddHouse());
        UsePointer();
        ASSERT_NO_FATAL_FAILURE(LoadGamePanel());
    }
    void TearDown() override {
        SkipButtonTest::TearDown();
        CurrentUser = SUserInfo();
    }
};

TEST_F(DemoCustomsHouseSkipButton, EachPuzzleSkipsOnceTheButtonHasRecharged) {
    ASSERT_TRUE(testing_support::StartOnWharf(episod));
    ASSERT_TRUE(episod.Start());
    WalkInto(wharf);
    HoverClick(kGate);
    WalkInto(warehouse);
    ASSERT_NO_FATAL_FAILURE(EnterAndReadNotes());
    for (const auto& [opener, region] :
         {std::pair<SPoint, CBaseRegion*>{kStrongboxOpener, &strongbox},
          {kHarmoniumOpener, &harmonium},
          {kSafeOpener, &safe}}) {
        SCOPED_TRACE(qmxcore::ToUtf8(region->GetName()));
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp(opener, *region));
        ASSERT_NO_FATAL_FAILURE(SkipCloseUpByTheButton(house));
    }
    for (const auto& [door, level] : {std::pair<SPoint, CBaseLevel*>{kStonesDoor, &stones},
                                      {kVineDoor, &vine},
                                      {kBellsDoor, &bells}}) {
        SCOPED_TRACE(qmxcore::ToUtf8(level->GetName()));
        ASSERT_NO_FATAL_FAILURE(WalkThrough(door, *level));
        ASSERT_NO_FATAL_FAILURE(SkipByTheButton(*level, house));
    }
    EXPECT_TRUE(Store().IsEndDone(kHouse));
    episod.Stop();
}

}  // namespace demo_customs_house_by_clicks_test
