// The demo's ship chandler's shop played by the player's clicks, headless, through the
// episode: the wharf's door to the shop and each of its four puzzles solved by clicks until
// the shop's work is done; a second walk skips the snake box as the panel's skip button does.
#include <gtest/gtest.h>

#include <string>

#include "ChandleryHarness.h"
#include "SkipButtonHarness.h"
#include "support/StartOnWharf.h"

namespace demo_chandlery_by_clicks_test {

using chandlery::ShopWalkTest;
using chandlery::SShopScenes;
using demo_chapter::kWharf;

struct SShopWalkScenes : SShopScenes, demo_chapter::SMainLevels {
    explicit SShopWalkScenes(qmxgame::CGameCore* core) : SShopScenes(core), SMainLevels(core) {}
};

class DemoChandleryByClicks : public ShopWalkTest<SShopWalkScenes> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SetUpMainLevels());
        ASSERT_NO_FATAL_FAILURE(AddShop());
        UsePointer();
    }
    void TearDown() override {
        ShopWalkTest::TearDown();
        CurrentUser = SUserInfo();
    }
    void IntoTheShop() {
        ASSERT_TRUE(testing_support::StartOnWharf(episod));
        ASSERT_TRUE(episod.Start());
        WalkInto(wharf);
        EXPECT_EQ(Store().GetSimpleState(L"portal", L"chandlery"), 1);
        ASSERT_NO_FATAL_FAILURE(WalkThrough(chandlery::kShopDoor, shop));
        EXPECT_EQ(panel.GetMode(), GPM_PUSH);
        EXPECT_EQ(Store().GetSimpleState(L"find", L"B37R1ActiveMG"), 1);
        EXPECT_FALSE(Store().IsEndDone(chandlery::kShop));
    }
    void ExpectTheShopDone() {
        for (const std::wstring& region : {chandlery::kSnakeBox, chandlery::kSpine})
            EXPECT_EQ(Store().GetSimpleState(L"region", region), 3) << qmxcore::ToUtf8(region);
        for (const wchar_t* portal : {L"chandlery_strips", L"chandlery_signal"})
            EXPECT_EQ(Store().GetSimpleState(L"portal", portal), 3) << qmxcore::ToUtf8(portal);
        EXPECT_EQ(Store().GetSimpleState(L"find", L"B35R1CompleteMG"), 1);
        EXPECT_EQ(Store().GetSimpleState(L"find", L"B37R1ActiveMG"), 3);
        EXPECT_TRUE(Store().IsEndDone(chandlery::kShop));
        EXPECT_TRUE(CurrentUser.PassedMiniGames.empty())
            << "none of the shop's puzzles is a finished mini-game of the extras";
        // Out again by the way in.
        Settle(shop);
        HoverClick(chandlery::kShopExit);
        WalkInto(wharf);
        episod.Stop();
    }
};

TEST_F(DemoChandleryByClicks, EveryPuzzleSolvedByClicks) {
    ASSERT_NO_FATAL_FAILURE(IntoTheShop());
    ASSERT_NO_FATAL_FAILURE(SolveSnakeBox());
    EXPECT_EQ(Store().GetSimpleState(L"region", chandlery::kSnakeBox), 3);
    EXPECT_FALSE(shop.IsObjVisible(L"S_chandlery_spine_solved")) << "solved before its time";
    ASSERT_NO_FATAL_FAILURE(SolveSpine());
    // Its close-up done, the spine lies on the counter laid straight, and stays there.
    EXPECT_FALSE(shop.IsObjVisible(L"S_chandlery_spine"));
    EXPECT_TRUE(shop.IsObjVisible(L"S_chandlery_spine_solved"));
    ASSERT_NO_FATAL_FAILURE(SolveStripLock());
    EXPECT_TRUE(shop.IsObjVisible(L"S_chandlery_spine_solved"));
    EXPECT_FALSE(Store().IsEndDone(chandlery::kShop)) << "the signal box is left";
    ASSERT_NO_FATAL_FAILURE(SolveSignalBox());
    ExpectTheShopDone();
}

// The skip as the panel's button runs it on the current scene: the snake box's figures set on
// their places, and the scene's data completes.
TEST_F(DemoChandleryByClicks, TheSkipSolvesTheSnakeBox) {
    ASSERT_NO_FATAL_FAILURE(IntoTheShop());
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp(chandlery::kSnakeBoxOpener, snakes));
    EXPECT_EQ(panel.GetMode(), GPM_MINIGAME);
    episod.RunCurrentBackAction(L"a_skip", 0, nullptr, -1);
    WaitFrames(1);
    EXPECT_EQ(snakes.FigureOn(2), 1);
    EXPECT_EQ(snakes.FigureOn(3), 2);
    EXPECT_EQ(snakes.FigureOn(4), 3);
    WaitClosed();
    ASSERT_NO_FATAL_FAILURE(SolveSpine());
    ASSERT_NO_FATAL_FAILURE(SolveStripLock());
    ASSERT_NO_FATAL_FAILURE(SolveSignalBox());
    ExpectTheShopDone();
}

// The panel as the game loads it: in each puzzle, close-up or room, its skip button clicked
// too early and again once it has recharged, and back in the shop with the puzzle solved.
class DemoChandlerySkipButton : public skip_button::SkipButtonTest<ShopWalkTest<SShopWalkScenes>> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SetUpMainLevels());
        ASSERT_NO_FATAL_FAILURE(AddShop());
        UsePointer();
        ASSERT_NO_FATAL_FAILURE(LoadGamePanel());
    }
    void TearDown() override {
        SkipButtonTest::TearDown();
        CurrentUser = SUserInfo();
    }
};

TEST_F(DemoChandlerySkipButton, EachPuzzleSkipsOnceTheButtonHasRecharged) {
    ASSERT_TRUE(testing_support::StartOnWharf(episod));
    ASSERT_TRUE(episod.Start());
    WalkInto(wharf);
    ASSERT_NO_FATAL_FAILURE(WalkThrough(chandlery::kShopDoor, shop));
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp(chandlery::kSnakeBoxOpener, snakes));
    ASSERT_NO_FATAL_FAILURE(SkipCloseUpByTheButton(shop));
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp(chandlery::kSpineOpener, spine));
    ASSERT_NO_FATAL_FAILURE(SkipCloseUpByTheButton(shop));
    ASSERT_NO_FATAL_FAILURE(WalkThrough(chandlery::kStripsDoor, strips));
    ASSERT_NO_FATAL_FAILURE(SkipByTheButton(strips, shop));
    ASSERT_NO_FATAL_FAILURE(WalkThrough(chandlery::kSignalDoor, wires));
    ASSERT_NO_FATAL_FAILURE(SkipByTheButton(wires, shop));
    for (const std::wstring& region : {chandlery::kSnakeBox, chandlery::kSpine})
        EXPECT_EQ(Store().GetSimpleState(L"region", region), 3) << qmxcore::ToUtf8(region);
    for (const wchar_t* portal : {L"chandlery_strips", L"chandlery_signal"})
        EXPECT_EQ(Store().GetSimpleState(L"portal", portal), 3) << qmxcore::ToUtf8(portal);
    EXPECT_TRUE(Store().IsEndDone(chandlery::kShop));
    episod.Stop();
}

}  // namespace demo_chandlery_by_clicks_test
