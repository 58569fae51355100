// The demo's sea cave played by the player's clicks, headless, through the episode: down the
// wharf's steps, the skulls swapped home, every column section turned home and the mirrors
// clicked into their win states until the cave's work is done; a second walk skips each game
// as the panel's skip button does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Interface/Map.h"
#include "SeaCaveHarness.h"
#include "SkipButtonHarness.h"
#include "qmxcore/Format.h"
#include "qmxcore/Random.h"
#include "support/StartOnWharf.h"

namespace demo_sea_cave_by_clicks_test {

using demo_chapter::kWharf;
using sea_cave::CaveWalkTest;
using sea_cave::SCaveScenes;

struct SCaveWalkScenes : SCaveScenes, demo_chapter::SMainLevels {
    explicit SCaveWalkScenes(qmxgame::CGameCore* core) : SCaveScenes(core), SMainLevels(core) {}
};

class DemoSeaCaveByClicks : public CaveWalkTest<SCaveWalkScenes> {
protected:
    void SetUp() override {
        qmxcore::SeedRandom(24);
        ASSERT_NO_FATAL_FAILURE(SetUpMainLevels());
        ASSERT_NO_FATAL_FAILURE(AddCave());
        UsePointer();
        ASSERT_NO_FATAL_FAILURE(UseDemoMap(map));
    }
    void TearDown() override {
        CaveWalkTest::TearDown();
        CurrentUser = SUserInfo();
    }
    // In the cave, the hint button with nothing in the cave itself: the arrow goes to the
    // door the map's route names, which must be the next unsolved puzzle's.
    void ExpectHintAtDoor(const std::wstring& door) {
        ExpectHintAtWay(cave, L"Back_SeaCave", door);
    }
    CMap map{&data.core, nullptr};
    void IntoTheCave() {
        ASSERT_TRUE(testing_support::StartOnWharf(episod));
        ASSERT_TRUE(episod.Start());
        WalkInto(wharf);
        EXPECT_EQ(Store().GetSimpleState(L"portal", L"sea_cave"), 1);
        ASSERT_NO_FATAL_FAILURE(WalkThrough(sea_cave::kSeaSteps, cave));
        EXPECT_EQ(panel.GetMode(), GPM_PUSH);
        EXPECT_EQ(Store().GetSimpleState(L"find", L"B24MG15IsActiveNow"), 1);
        EXPECT_EQ(Store().GetSimpleState(L"find", L"B25_MG_not_complite"), 1);
        EXPECT_FALSE(Store().IsEndDone(sea_cave::kCave));
    }
    void ExpectTheCaveDone() {
        for (const wchar_t* portal : {L"seacave_skulls", L"seacave_columns", L"seacave_mirrors"})
            EXPECT_EQ(Store().GetSimpleState(L"portal", portal), 3) << qmxcore::ToUtf8(portal);
        EXPECT_EQ(Store().GetSimpleState(L"find", L"B24Mg15Completed"), 1);
        EXPECT_EQ(Store().GetSimpleState(L"find", L"B25_MG_not_complite"), 3);
        EXPECT_EQ(Store().GetSimpleState(L"find", L"b26_mg2_fake_game_complete"), 1);
        EXPECT_TRUE(Store().IsEndDone(sea_cave::kCave));
        // The skull ring is the cave's one finished mini-game of the extras, counted once.
        EXPECT_EQ(CurrentUser.PassedMiniGames, std::vector<std::wstring>{L"B24_MG15"});
        // Up again by the way down.
        Settle(cave);
        HoverClick(sea_cave::kCaveExit);
        WalkInto(wharf);
        episod.Stop();
    }
};

TEST_F(DemoSeaCaveByClicks, EveryPuzzleSolvedByClicks) {
    ASSERT_NO_FATAL_FAILURE(IntoTheCave());
    ASSERT_NO_FATAL_FAILURE(IntoTheSkullRing());
    EXPECT_EQ(panel.GetMode(), GPM_MINIGAME);
    ASSERT_NO_FATAL_FAILURE(SwapTheSkullsHome());
    EXPECT_EQ(Store().GetSimpleState(L"portal", L"seacave_skulls"), 3);

    // The first column set, then out and in again: the board and its count start over.
    ASSERT_NO_FATAL_FAILURE(IntoTheColumnHall());
    ASSERT_NO_FATAL_FAILURE(TurnColumnHome(1));
    EXPECT_EQ(Store().GetSimpleState(L"find", L"B25_column_1"), 1);
    ASSERT_NO_FATAL_FAILURE(WalkThrough(sea_cave::kHallExit, cave));
    ASSERT_NO_FATAL_FAILURE(IntoTheColumnHall());
    EXPECT_EQ(Store().GetSimpleState(L"find", L"B25_column_1"), 3);
    EXPECT_EQ(columns.Section(1).current, 4) << "the start layout again";
    for (int column : {2, 3, 4})
        ASSERT_NO_FATAL_FAILURE(TurnColumnHome(column));
    WaitFrames(10);
    EXPECT_EQ(Store().GetSimpleState(L"portal", L"seacave_columns"), 1) << "column 1 is unset";
    ASSERT_NO_FATAL_FAILURE(TurnColumnHome(1));
    ASSERT_NO_FATAL_FAILURE(WalkInto(cave));
    EXPECT_EQ(Store().GetSimpleState(L"portal", L"seacave_columns"), 3);
    EXPECT_FALSE(Store().IsEndDone(sea_cave::kCave)) << "the mirrors are left";

    ASSERT_NO_FATAL_FAILURE(IntoTheMirrorGrotto());
    ASSERT_NO_FATAL_FAILURE(TurnTheMirrors());
    ExpectTheCaveDone();
}

// The skip as the panel's button runs it on the current scene: the skulls lowered home and
// completed a second later, the sections turned home and counted by the story, the mirrors set
// to their win states for the ray to reach the crystal.
TEST_F(DemoSeaCaveByClicks, EachGameSkipped) {
    ASSERT_NO_FATAL_FAILURE(IntoTheCave());
    ASSERT_NO_FATAL_FAILURE(ExpectHintAtDoor(L"S_seacave_skulls"));
    ASSERT_NO_FATAL_FAILURE(IntoTheSkullRing());
    // One swap by hand first: the skip finishes from wherever the skulls are.
    HoverClick(sea_cave::OnScreen(skulls.Skull(skulls.Slot(0) + 1).Position()));
    WaitFrames(24);
    EXPECT_EQ(skulls.LiftedSlot(), 0);
    episod.RunCurrentBackAction(L"a_skip", 0, nullptr, -1);
    ASSERT_NO_FATAL_FAILURE(WalkInto(cave));
    EXPECT_EQ(Store().GetSimpleState(L"find", L"B24Mg15Completed"), 1);
    for (int n = 1; n <= CLevel_24_MG15::kSkulls; ++n)
        EXPECT_EQ(skulls.Skull(n).Position(), skulls.Skull(n).home) << n;

    ASSERT_NO_FATAL_FAILURE(ExpectHintAtDoor(L"S_seacave_columns"));
    ASSERT_NO_FATAL_FAILURE(IntoTheColumnHall());
    episod.RunCurrentBackAction(L"a_skip", 0, nullptr, -1);
    EXPECT_EQ(columns.IsSkipping(), 1);
    ASSERT_NO_FATAL_FAILURE(WalkInto(cave));
    for (int index = 0; index < CLevel_25::kSections; ++index)
        EXPECT_EQ(columns.Section(index).current, 0) << index;
    for (int column = 1; column <= 4; ++column)
        EXPECT_EQ(Store().GetSimpleState(L"find", qmxcore::FormatWide(L"B25_column_%d", column)),
                  1);

    ASSERT_NO_FATAL_FAILURE(ExpectHintAtDoor(L"S_seacave_mirrors"));
    ASSERT_NO_FATAL_FAILURE(IntoTheMirrorGrotto());
    episod.RunCurrentBackAction(L"a_skip", 0, nullptr, -1);
    for (int frame = 0; frame < 200 && CLevel_26_MG2::Won == 0; ++frame)
        WaitFrames(1);
    EXPECT_EQ(CLevel_26_MG2::Won, 1);
    ASSERT_NO_FATAL_FAILURE(WalkInto(cave));
    // Solved, the cave's doors lead to nothing left: the route points elsewhere.
    const std::wstring route = map.FindRoute(&episod);
    for (const wchar_t* door : {L"S_seacave_skulls", L"S_seacave_columns", L"S_seacave_mirrors"})
        EXPECT_NE(route, door);
    ExpectTheCaveDone();
}

// The panel as the game loads it: in each puzzle its skip button clicked too early and again
// once it has recharged, and back in the cave with the puzzle solved.
class DemoSeaCaveSkipButton : public skip_button::SkipButtonTest<CaveWalkTest<SCaveWalkScenes>> {
protected:
    void SetUp() override {
        qmxcore::SeedRandom(24);
        ASSERT_NO_FATAL_FAILURE(SetUpMainLevels());
        ASSERT_NO_FATAL_FAILURE(AddCave());
        UsePointer();
        ASSERT_NO_FATAL_FAILURE(LoadGamePanel());
    }
    void TearDown() override {
        SkipButtonTest::TearDown();
        CurrentUser = SUserInfo();
    }
};

TEST_F(DemoSeaCaveSkipButton, EachPuzzleSkipsOnceTheButtonHasRecharged) {
    ASSERT_TRUE(testing_support::StartOnWharf(episod));
    ASSERT_TRUE(episod.Start());
    WalkInto(wharf);
    ASSERT_NO_FATAL_FAILURE(WalkThrough(sea_cave::kSeaSteps, cave));
    ASSERT_NO_FATAL_FAILURE(IntoTheSkullRing());
    ASSERT_NO_FATAL_FAILURE(SkipByTheButton(skulls, cave));
    ASSERT_NO_FATAL_FAILURE(IntoTheColumnHall());
    ASSERT_NO_FATAL_FAILURE(SkipByTheButton(columns, cave));
    ASSERT_NO_FATAL_FAILURE(IntoTheMirrorGrotto());
    ASSERT_NO_FATAL_FAILURE(SkipByTheButton(mirrors, cave));
    for (const wchar_t* portal : {L"seacave_skulls", L"seacave_columns", L"seacave_mirrors"})
        EXPECT_EQ(Store().GetSimpleState(L"portal", portal), 3) << qmxcore::ToUtf8(portal);
    EXPECT_TRUE(Store().IsEndDone(sea_cave::kCave));
    episod.Stop();
}

}  // namespace demo_sea_cave_by_clicks_test
