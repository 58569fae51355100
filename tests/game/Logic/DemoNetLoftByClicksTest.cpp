// The demo's net loft played by the player's clicks, headless, through the episode: into the
// boathouse and up its ladder, the tile path lit after a wrong first click, the magnet carried
// to the nail, the markers dragged to their heights and the twelve pairs found after a wrong
// pair, until the loft's work is done; a second walk skips a game as the panel's skip button
// does; a third asks the hint in the loft and in the boathouse below it; a fourth clicks the
// panel's own skip button in each game once it has recharged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Interface/Map.h"
#include "NetLoftHarness.h"
#include "SkipButtonHarness.h"
#include "support/StartOnWharf.h"

namespace demo_net_loft_by_clicks_test {

using net_loft::LoftWalkTest;
using net_loft::SLoftScenes;

struct SLoftWalkScenes : SLoftScenes, demo_chapter::SChapterLevels {
    explicit SLoftWalkScenes(qmxgame::CGameCore* core) : SLoftScenes(core), SChapterLevels(core) {}
};

class DemoNetLoftByClicks : public LoftWalkTest<SLoftWalkScenes> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SetUpWholeChapter());
        ASSERT_NO_FATAL_FAILURE(AddLoft());
        ASSERT_NO_FATAL_FAILURE(UseDemoMap(map));
    }
    void TearDown() override {
        LoftWalkTest::TearDown();
        CurrentUser = SUserInfo();
    }
    void IntoTheLoft() {
        ASSERT_TRUE(testing_support::StartOnWharf(episod));
        ASSERT_TRUE(episod.Start());
        WalkInto(wharf);
        ASSERT_NO_FATAL_FAILURE(UpTheLadder());
        EXPECT_EQ(panel.GetMode(), GPM_PUSH);
        EXPECT_EQ(Store().GetSimpleState(L"portal", L"netloft"), 1);
        EXPECT_EQ(Store().GetSimpleState(L"find", L"B24MG11ActiveNow"), 1);
        EXPECT_EQ(Store().GetSimpleState(L"mouse", L"Back_10_MG_unsolved"), 1);
        EXPECT_FALSE(Store().IsEndDone(net_loft::kLoft));
    }
    void ExpectTheLoftDone() {
        for (const wchar_t* portal :
             {L"netloft_tiles", L"netloft_magnet", L"netloft_sliders", L"netloft_memory"})
            EXPECT_EQ(Store().GetSimpleState(L"portal", portal), 3) << qmxcore::ToUtf8(portal);
        EXPECT_EQ(Store().GetSimpleState(L"find", L"B24MG11ActiveNow"), 3);
        // No puzzle of the loft is work for the map and the hint any more.
        for (const wchar_t* puzzle : {L"Back_10_MG_unsolved", L"Back_14_MG_unsolved",
                                      L"Back_26_MG_unsolved", L"Back_24_MG11_unsolved"})
            EXPECT_EQ(Store().GetSimpleState(L"mouse", puzzle), 3) << qmxcore::ToUtf8(puzzle);
        EXPECT_TRUE(Store().IsEndDone(net_loft::kLoft));
        ASSERT_NO_FATAL_FAILURE(DownToTheWharf());
        episod.Stop();
    }
    CMap map{&data.core, nullptr};
};

TEST_F(DemoNetLoftByClicks, EveryPuzzleSolvedByClicks) {
    ASSERT_NO_FATAL_FAILURE(IntoTheLoft());
    ASSERT_NO_FATAL_FAILURE(IntoTheTileFloor());
    EXPECT_EQ(panel.GetMode(), GPM_MINIGAME);
    ASSERT_NO_FATAL_FAILURE(LightThePath());
    EXPECT_EQ(Store().GetSimpleState(L"portal", L"netloft_tiles"), 3);

    // The crack's tip: the pointer on it asks, a click tells once.
    ASSERT_NO_FATAL_FAILURE(IntoTheMagnetBoard());
    EXPECT_EQ(Store().GetSimpleState(L"mouse", L"B14YarmoKysok"), 1);
    HoverClick(net_loft::kCrack);
    EXPECT_EQ(Store().GetSimpleState(L"mouse", L"B14YarmoKysok"), 3);
    ASSERT_NO_FATAL_FAILURE(CarryTheMagnet());
    EXPECT_FALSE(Store().IsEndDone(net_loft::kLoft));

    ASSERT_NO_FATAL_FAILURE(IntoTheMarkerRails());
    ASSERT_NO_FATAL_FAILURE(DragTheMarkers());

    ASSERT_NO_FATAL_FAILURE(IntoTheMemoryTable());
    ASSERT_NO_FATAL_FAILURE(FindThePairs());
    // The tile floor and the memory table are the loft's finished mini-games, each once.
    EXPECT_EQ(CurrentUser.PassedMiniGames, (std::vector<std::wstring>{L"B10_MG", L"B24_MG11"}));
    ASSERT_NO_FATAL_FAILURE(ExpectTheLoftDone());
}

// The skip as the panel's button runs it on the current scene; the games skipped mid-play.
TEST_F(DemoNetLoftByClicks, EachGameSkipped) {
    ASSERT_NO_FATAL_FAILURE(IntoTheLoft());
    ASSERT_NO_FATAL_FAILURE(IntoTheTileFloor());
    HoverClick(TileAt(1));
    episod.RunCurrentBackAction(L"a_skip", 0, nullptr, -1);
    ASSERT_NO_FATAL_FAILURE(WalkInto(loft, 400));
    EXPECT_EQ(floor.Board().state, CLevel_10_MG::kSolved);

    ASSERT_NO_FATAL_FAILURE(IntoTheMagnetBoard());
    episod.RunCurrentBackAction(L"a_skip", 0, nullptr, -1);
    ASSERT_NO_FATAL_FAILURE(WalkInto(loft));
    EXPECT_EQ(magnet.Magnet().state, CLevel_14_MG::kDone);

    ASSERT_NO_FATAL_FAILURE(IntoTheMarkerRails());
    episod.RunCurrentBackAction(L"a_skip", 0, nullptr, -1);
    ASSERT_NO_FATAL_FAILURE(WalkInto(loft));

    ASSERT_NO_FATAL_FAILURE(IntoTheMemoryTable());
    PickTile(3);
    WaitFrames(8);
    episod.RunCurrentBackAction(L"a_skip", 0, nullptr, -1);
    ASSERT_NO_FATAL_FAILURE(WalkInto(loft));
    EXPECT_EQ(table.IsActive(), 0);
    EXPECT_EQ(CurrentUser.PassedMiniGames, (std::vector<std::wstring>{L"B10_MG", L"B24_MG11"}));
    ASSERT_NO_FATAL_FAILURE(ExpectTheLoftDone());
}

// With nothing to do in the loft itself, the hint points at the way to the next unsolved
// puzzle; in the boathouse below, its row stowed, at the ladder up to the loft's puzzles left.
TEST_F(DemoNetLoftByClicks, TheHintLeadsToThePuzzlesLeft) {
    ASSERT_NO_FATAL_FAILURE(IntoTheLoft());
    ASSERT_NO_FATAL_FAILURE(ExpectHintAtWay(loft, L"Back_NetLoft", L"S_netloft_tiles"));
    ASSERT_NO_FATAL_FAILURE(IntoTheTileFloor());
    episod.RunCurrentBackAction(L"a_skip", 0, nullptr, -1);
    ASSERT_NO_FATAL_FAILURE(WalkInto(loft, 400));
    ASSERT_NO_FATAL_FAILURE(ExpectHintAtWay(loft, L"Back_NetLoft", L"S_netloft_magnet"));

    ASSERT_NO_FATAL_FAILURE(WalkThrough(net_loft::kLoftExit, boathouse));
    ASSERT_NO_FATAL_FAILURE(StowTheRow());
    ASSERT_NO_FATAL_FAILURE(ExpectHintAtWay(boathouse, L"Back_NetLoft", L"S_netloft_ladder"));
    episod.Stop();
}

// The panel as the game loads it: in each game its skip button clicked too early and again once
// it has recharged, and back in the loft with the game solved.
class DemoNetLoftSkipButton : public skip_button::SkipButtonTest<LoftWalkTest<SLoftWalkScenes>> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SetUpWholeChapter());
        ASSERT_NO_FATAL_FAILURE(AddLoft());
        ASSERT_NO_FATAL_FAILURE(LoadGamePanel());
    }
    void TearDown() override {
        SkipButtonTest::TearDown();
        CurrentUser = SUserInfo();
    }
};

TEST_F(DemoNetLoftSkipButton, EachGameSkipsOnceTheButtonHasRecharged) {
    ASSERT_TRUE(testing_support::StartOnWharf(episod));
    ASSERT_TRUE(episod.Start());
    WalkInto(wharf);
    ASSERT_NO_FATAL_FAILURE(UpTheLadder());
    ASSERT_NO_FATAL_FAILURE(IntoTheTileFloor());
    ASSERT_NO_FATAL_FAILURE(SkipByTheButton(floor, loft));
    EXPECT_EQ(Store().GetSimpleState(L"portal", L"netloft_tiles"), 3);
    ASSERT_NO_FATAL_FAILURE(IntoTheMagnetBoard());
    ASSERT_NO_FATAL_FAILURE(SkipByTheButton(magnet, loft));
    EXPECT_EQ(Store().GetSimpleState(L"portal", L"netloft_magnet"), 3);
    ASSERT_NO_FATAL_FAILURE(IntoTheMarkerRails());
    ASSERT_NO_FATAL_FAILURE(SkipByTheButton(rails, loft));
    EXPECT_EQ(Store().GetSimpleState(L"portal", L"netloft_sliders"), 3);
    ASSERT_NO_FATAL_FAILURE(IntoTheMemoryTable());
    ASSERT_NO_FATAL_FAILURE(SkipByTheButton(table, loft));
    EXPECT_EQ(Store().GetSimpleState(L"portal", L"netloft_memory"), 3);
    EXPECT_TRUE(Store().IsEndDone(net_loft::kLoft));
    episod.Stop();
}

}  // namespace demo_net_loft_by_clicks_test
