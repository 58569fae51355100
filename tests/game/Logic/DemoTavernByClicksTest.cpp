// The demo's tavern played by the player's clicks, headless, through the episode: the harbour
// gate to the warehouse, its back door to the tavern, and each of the four games solved by
// clicks and drags (the zither after one wrong pull of its lever) until the tavern's work is
// done; a second walk skips the charm as the panel's skip button does; a third clicks the
// panel's own skip button in each game once it has recharged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkipButtonHarness.h"
#include "TavernHarness.h"
#include "support/StartOnWharf.h"

namespace demo_tavern_by_clicks_test {

using demo_chapter::kGate;
using demo_chapter::kWarehouse;
using demo_chapter::kWharf;
using tavern::kTavern;

struct STavernWalkScenes : tavern::STavernScenes, demo_chapter::SMainLevels {
    explicit STavernWalkScenes(qmxgame::CGameCore* core) : STavernScenes(core), SMainLevels(core) {}
};

class DemoTavernByClicks : public tavern::TavernWalkTest<STavernWalkScenes> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SetUpMainLevels());
        ASSERT_NO_FATAL_FAILURE(AddTavern());
        UsePointer();
    }
    void TearDown() override {
        TavernWalkTest::TearDown();
        CurrentUser = SUserInfo();
    }
    void IntoTheTavern() {
        ASSERT_TRUE(testing_support::StartOnWharf(episod));
        ASSERT_TRUE(episod.Start());
        WalkInto(wharf);
        HoverClick(kGate);
        WalkInto(warehouse);
        EXPECT_EQ(Store().GetSimpleState(L"portal", L"tavern"), 1);
        ASSERT_NO_FATAL_FAILURE(WalkThrough(tavern::kBackDoor, tavern));
        EXPECT_EQ(panel.GetMode(), GPM_PUSH);
        for (const wchar_t* portal :
             {L"tavern_graph", L"tavern_lamp", L"tavern_charm", L"tavern_zither", L"tavern_exit"})
            EXPECT_EQ(Store().GetSimpleState(L"portal", portal), 1) << qmxcore::ToUtf8(portal);
        EXPECT_FALSE(Store().IsEndDone(kTavern));
    }
    void ExpectTheTavernDone() {
        for (const wchar_t* portal :
             {L"tavern_graph", L"tavern_lamp", L"tavern_charm", L"tavern_zither"})
            EXPECT_EQ(Store().GetSimpleState(L"portal", portal), 3) << qmxcore::ToUtf8(portal);
        EXPECT_EQ(Store().GetSimpleState(L"find", L"B18MG_in_work"), 3);
        EXPECT_EQ(Store().GetSimpleState(L"find", L"B18_MG9_rubins_insert"), 3);
        EXPECT_TRUE(Store().IsEndDone(kTavern));
        std::vector<std::wstring> keys = CurrentUser.PassedMiniGames;
        std::sort(keys.begin(), keys.end());
        EXPECT_EQ(keys, (std::vector<std::wstring>{L"B17_MG", L"B18_MG9", L"B2_MG", L"B4_MG"}));
        // Out again by the way in.
        HoverClick(tavern::kTavernExit);
        WalkInto(warehouse);
        episod.Stop();
    }
};

TEST_F(DemoTavernByClicks, EveryGameSolvedByClicksAndDrags) {
    ASSERT_NO_FATAL_FAILURE(IntoTheTavern());
    ASSERT_NO_FATAL_FAILURE(SolveGraph());
    EXPECT_EQ(panel.GetMode(), GPM_PUSH);
    ASSERT_NO_FATAL_FAILURE(SolveLamp());
    ASSERT_NO_FATAL_FAILURE(SolveCharm());
    EXPECT_FALSE(Store().IsEndDone(kTavern)) << "the zither is left";
    ASSERT_NO_FATAL_FAILURE(SolveZither());
    ExpectTheTavernDone();
}

// The skip as the panel's button runs it on the current scene: the charm fades its solution
// in, counts its work and keeps the solution through the scene update.
TEST_F(DemoTavernByClicks, TheSkipSolvesTheCharm) {
    ASSERT_NO_FATAL_FAILURE(IntoTheTavern());
    ASSERT_NO_FATAL_FAILURE(WalkThrough(tavern::kCharmDoor, charm));
    HoverClick(tavern::CharmMesh(1));
    WaitFrames(22);
    episod.RunCurrentBackAction(L"a_skip", 0, nullptr, -1);
    episod.RunCurrentBackAction(L"a_skip", 0, nullptr, -1);
    WaitFrames(2);
    EXPECT_EQ(charm.State(), CLevel_4_MG::kFading);
    for (int p = 0; p < 8; ++p)
        EXPECT_EQ(charm.PartAt(p), CLevel_4_MG::kSolved[p]) << p;
    ASSERT_NO_FATAL_FAILURE(WalkInto(tavern));
    EXPECT_EQ(Store().GetSimpleState(L"portal", L"tavern_charm"), 3);
    EXPECT_EQ(std::count(CurrentUser.PassedMiniGames.begin(), CurrentUser.PassedMiniGames.end(),
                         L"B4_MG"),
              1);
    ASSERT_NO_FATAL_FAILURE(SolveGraph());
    ASSERT_NO_FATAL_FAILURE(SolveLamp());
    ASSERT_NO_FATAL_FAILURE(SolveZither());
    ExpectTheTavernDone();
}

// The panel as the game loads it: in each game its skip button clicked too early and again once
// it has recharged, and back in the tavern with the game solved.
class DemoTavernSkipButton
    : public skip_button::SkipButtonTest<tavern::TavernWalkTest<STavernWalkScenes>> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SetUpMainLevels());
        ASSERT_NO_FATAL_FAILURE(AddTavern());
        UsePointer();
        ASSERT_NO_FATAL_FAILURE(LoadGamePanel());
    }
    void TearDown() override {
        SkipButtonTest::TearDown();
        CurrentUser = SUserInfo();
    }
};

TEST_F(DemoTavernSkipButton, EachGameSkipsOnceTheButtonHasRecharged) {
    ASSERT_TRUE(testing_support::StartOnWharf(episod));
    ASSERT_TRUE(episod.Start());
    WalkInto(wharf);
    HoverClick(kGate);
    WalkInto(warehouse);
    ASSERT_NO_FATAL_FAILURE(WalkThrough(tavern::kBackDoor, tavern));
    struct SGame {
        demo_chapter::SPoint door;
        CBaseLevel& level;
    };
    const SGame games[] = {{tavern::kGraphDoor, graph},
                           {tavern::kLampDoor, lamp},
                           {tavern::kCharmDoor, charm},
                           {tavern::kZitherDoor, zither}};
    for (const SGame& game : games) {
        SCOPED_TRACE(qmxcore::ToUtf8(game.level.GetName()));
        ASSERT_NO_FATAL_FAILURE(WalkThrough(game.door, game.level));
        ASSERT_NO_FATAL_FAILURE(SkipByTheButton(game.level, tavern));
    }
    for (const wchar_t* portal :
         {L"tavern_graph", L"tavern_lamp", L"tavern_charm", L"tavern_zither"})
        EXPECT_EQ(Store().GetSimpleState(L"portal", portal), 3) << qmxcore::ToUtf8(portal);
    EXPECT_TRUE(Store().IsEndDone(kTavern));
    episod.Stop();
}

}  // namespace demo_tavern_by_clicks_test
