// The demo's rock pools played by the player's clicks, headless, through the episode: into the
// boathouse and down its slipway, the balance set with the answer's weights and stones after a
// wrong weight taken back, each pool's rubbish dragged off its ten coins and the coins set in
// their places, the pile dragged off the key, until the pools' work is done; a second walk
// skips the games as the panel's skip button does; a third clicks the panel's own skip button
// in each game once it has recharged.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "Interface/Map.h"
#include "Objects/MaxAnim.h"
#include "ParticleEngine/ParticleEffect.h"
#include "RockPoolsHarness.h"
#include "SkipButtonHarness.h"
#include "qmxcore/Random.h"
#include "support/StartOnWharf.h"

namespace demo_rock_pools_by_clicks_test {

using rock_pools::PoolsWalkTest;
using rock_pools::SPoolsScenes;

struct SPoolsWalkScenes : SPoolsScenes, demo_chapter::SChapterLevels {
    explicit SPoolsWalkScenes(qmxgame::CGameCore* core)
        : SPoolsScenes(core), SChapterLevels(core) {}
};

constexpr const wchar_t* kGamePortals[] = {L"pools_balance", L"pools_pond_west", L"pools_pond_east",
                                           L"pools_pile"};
constexpr const wchar_t* kGameWork[] = {L"Back_41_MG25_unsolved", L"Back_32_MG1_unsolved",
                                        L"Back_33_MG1_unsolved", L"Back_48_1_unsolved"};

class DemoRockPoolsByClicks : public PoolsWalkTest<SPoolsWalkScenes> {
protected:
    void SetUp() override {
        qmxcore::SeedRandom(61);
        ASSERT_NO_FATAL_FAILURE(SetUpWholeChapter());
        ASSERT_NO_FATAL_FAILURE(AddPools());
        ASSERT_NO_FATAL_FAILURE(UseDemoMap(map));
    }
    void TearDown() override {
        PoolsWalkTest::TearDown();
        CurrentUser = SUserInfo();
    }
    void IntoThePools() {
        ASSERT_TRUE(testing_support::StartOnWharf(episod));
        ASSERT_TRUE(episod.Start());
        WalkInto(wharf);
        ASSERT_NO_FATAL_FAILURE(DownTheSlipway());
        EXPECT_EQ(panel.GetMode(), GPM_PUSH);
        EXPECT_EQ(Store().GetSimpleState(L"portal", L"pools_slipway"), 1);
        for (const wchar_t* portal : kGamePortals)
            EXPECT_EQ(Store().GetSimpleState(L"portal", portal), 1) << qmxcore::ToUtf8(portal);
        for (const wchar_t* work : kGameWork)
            EXPECT_EQ(Store().GetSimpleState(L"mouse", work), 1) << qmxcore::ToUtf8(work);
        EXPECT_FALSE(Store().IsEndDone(rock_pools::kPools));
    }
    // Whether the bubbles over pebble k rise.
    bool BubblesRise(int k) {
        const auto* bubbles = dynamic_cast<ParticleEngine::CParticleEffect*>(
            balance.GetObject(qmxcore::FormatWide(L"A_puziriplace_effect%d", k)));
        EXPECT_NE(bubbles, nullptr) << k;
        return bubbles != nullptr && bubbles->IsEmitting();
    }
    // In the pools, the hint button with nothing in the pools themselves: the arrow goes to
    // the way the map's route names, which must be the next unsolved game's.
    void ExpectHintAtWay(const std::wstring& way) {
        PoolsWalkTest::ExpectHintAtWay(pools, L"Back_RockPools", way);
    }
    void ExpectThePoolsDone() {
        for (const wchar_t* portal : kGamePortals)
            EXPECT_EQ(Store().GetSimpleState(L"portal", portal), 3) << qmxcore::ToUtf8(portal);
        // No game of the pools is work for the map and the hint any more.
        for (const wchar_t* work : kGameWork)
            EXPECT_EQ(Store().GetSimpleState(L"mouse", work), 3) << qmxcore::ToUtf8(work);
        for (const wchar_t* key : {L"B32MG1Completed", L"B33MG1Completed", L"B48Klyuch"})
            EXPECT_EQ(Store().GetSimpleState(L"find", key), 1) << qmxcore::ToUtf8(key);
        EXPECT_TRUE(Store().IsEndDone(rock_pools::kPools));
        // None of the pools' games is a finished mini-game of the extras.
        EXPECT_TRUE(CurrentUser.PassedMiniGames.empty());
        const std::wstring route = map.FindRoute(&episod);
        for (const wchar_t* way :
             {L"S_pools_balance", L"S_pools_pond_west", L"S_pools_pond_east", L"S_pools_pile"})
            EXPECT_NE(route, way);
        ASSERT_NO_FATAL_FAILURE(UpToTheWharf());
        episod.Stop();
    }
    CMap map{&data.core, nullptr};
};

TEST_F(DemoRockPoolsByClicks, EveryGamePlayedByClicks) {
    ASSERT_NO_FATAL_FAILURE(IntoThePools());
    ASSERT_NO_FATAL_FAILURE(IntoTheBalance());
    EXPECT_EQ(panel.GetMode(), GPM_MINIGAME);
    EXPECT_EQ(balance.BubblesOn(), 1);
    // The pebbles roll in the pool behind, their bubbles rising with them.
    for (int k = 1; k <= 4; ++k) {
        const auto* pebble =
            dynamic_cast<CMaxAnim*>(balance.GetObject(qmxcore::FormatWide(L"A_Kamen_%.2d", k)));
        ASSERT_NE(pebble, nullptr) << k;
        EXPECT_EQ(pebble->GetState(), CMaxAnim::kStateLoop) << k;
        EXPECT_TRUE(BubblesRise(k)) << k;
    }
    ASSERT_NO_FATAL_FAILURE(SetTheBalance());
    EXPECT_EQ(Store().GetSimpleState(L"portal", L"pools_balance"), 3);
    EXPECT_EQ(balance.Beam().Left.Mass, 0.0f) << "the weights went home";
    EXPECT_EQ(balance.BubblesOn(), 0);

    ASSERT_NO_FATAL_FAILURE(ClearThePools());
    EXPECT_EQ(Store().GetSimpleState(L"portal", L"pools_pond_west"), 3);
    EXPECT_EQ(Store().GetSimpleState(L"portal", L"pools_pond_east"), 3);
    EXPECT_FALSE(Store().IsEndDone(rock_pools::kPools)) << "the pile is left";

    ASSERT_NO_FATAL_FAILURE(IntoThePile());
    ASSERT_NO_FATAL_FAILURE(ClearTheKey());
    ASSERT_NO_FATAL_FAILURE(ExpectThePoolsDone());
}

// The skip as the panel's button runs it on the current scene: the balance mid-play (a wrong
// weight on its pan), the pools and the pile untouched. Before each, the hint points at the
// next unsolved game's way.
TEST_F(DemoRockPoolsByClicks, EachGameSkipped) {
    ASSERT_NO_FATAL_FAILURE(IntoThePools());
    ASSERT_NO_FATAL_FAILURE(ExpectHintAtWay(L"S_pools_balance"));
    ASSERT_NO_FATAL_FAILURE(IntoTheBalance());
    ASSERT_NO_FATAL_FAILURE(ClickWeight(1));
    WaitFrames(8);
    pools.SetCallRecording(true);
    episod.RunCurrentBackAction(L"a_skip", 0, nullptr, -1);
    EXPECT_EQ(balance.IsSkipping(), 1);
    ASSERT_NO_FATAL_FAILURE(WalkInto(pools, 400));
    EXPECT_EQ(balance.Weight(1).State, 0) << "the wrong weight went home";
    // The skipped balance says its closing words back in the pools.
    WaitFrames(5);
    const std::vector<std::wstring>& said = pools.GetRecordedCalls();
    EXPECT_EQ(std::count(said.begin(), said.end(), L"ShowTipText(tip_balance_even)"), 1);
    pools.SetCallRecording(false);

    ASSERT_NO_FATAL_FAILURE(ExpectHintAtWay(L"S_pools_pond_west"));
    ASSERT_NO_FATAL_FAILURE(IntoTheWestPool());
    episod.RunCurrentBackAction(L"a_skip", 0, nullptr, -1);
    EXPECT_EQ(westPool.IsSkipping(), 1);
    // Every coin flies to a place of its own; then the game is done.
    for (int frame = 0; frame < 40 && westPool.IsSkipping() != 0; ++frame)
        WaitFrames(1);
    for (int number = 1; number <= CPondLevel::kCoins; ++number) {
        EXPECT_EQ(westPool.Coin(number).State, 2) << number;
        EXPECT_EQ(westPool.Place(number).Used, 1) << number;
    }
    ASSERT_NO_FATAL_FAILURE(WalkInto(pools));

    ASSERT_NO_FATAL_FAILURE(ExpectHintAtWay(L"S_pools_pond_east"));
    ASSERT_NO_FATAL_FAILURE(IntoTheEastPool());
    episod.RunCurrentBackAction(L"a_skip", 0, nullptr, -1);
    ASSERT_NO_FATAL_FAILURE(WalkInto(pools));

    ASSERT_NO_FATAL_FAILURE(ExpectHintAtWay(L"S_pools_pile"));
    ASSERT_NO_FATAL_FAILURE(IntoThePile());
    episod.RunCurrentBackAction(L"a_skip", 0, nullptr, -1);
    EXPECT_EQ(pile.IsFinished(), 1);
    EXPECT_EQ(Store().GetSimpleState(L"find", L"B48Klyuch"), 0) << "the story completes later";
    ASSERT_NO_FATAL_FAILURE(WalkInto(pools));
    EXPECT_FALSE(pile.KeyCovered());
    ASSERT_NO_FATAL_FAILURE(ExpectThePoolsDone());
}

// The panel as the game loads it: in each game its skip button clicked too early and again once
// it has recharged, and back at the pools with the game solved.
class DemoRockPoolsSkipButton
    : public skip_button::SkipButtonTest<PoolsWalkTest<SPoolsWalkScenes>> {
protected:
    void SetUp() override {
        qmxcore::SeedRandom(61);
        ASSERT_NO_FATAL_FAILURE(SetUpWholeChapter());
        ASSERT_NO_FATAL_FAILURE(AddPools());
        ASSERT_NO_FATAL_FAILURE(LoadGamePanel());
    }
    void TearDown() override {
        SkipButtonTest::TearDown();
        CurrentUser = SUserInfo();
    }
};

TEST_F(DemoRockPoolsSkipButton, EachGameSkipsOnceTheButtonHasRecharged) {
    ASSERT_TRUE(testing_support::StartOnWharf(episod));
    ASSERT_TRUE(episod.Start());
    WalkInto(wharf);
    ASSERT_NO_FATAL_FAILURE(DownTheSlipway());
    ASSERT_NO_FATAL_FAILURE(IntoTheBalance());
    ASSERT_NO_FATAL_FAILURE(SkipByTheButton(balance, pools));
    ASSERT_NO_FATAL_FAILURE(IntoTheWestPool());
    ASSERT_NO_FATAL_FAILURE(SkipByTheButton(westPool, pools));
    ASSERT_NO_FATAL_FAILURE(IntoTheEastPool());
    ASSERT_NO_FATAL_FAILURE(SkipByTheButton(eastPool, pools));
    ASSERT_NO_FATAL_FAILURE(IntoThePile());
    ASSERT_NO_FATAL_FAILURE(SkipByTheButton(pile, pools));
    for (const wchar_t* portal : kGamePortals)
        EXPECT_EQ(Store().GetSimpleState(L"portal", portal), 3) << qmxcore::ToUtf8(portal);
    EXPECT_TRUE(Store().IsEndDone(rock_pools::kPools));
    episod.Stop();
}

}  // namespace demo_rock_pools_by_clicks_test
