// The demo's seamen's chapel played by the player's clicks, headless, through the episode: in
// from the wharf's far quay, the fifteen differences found, the animals slid home and the
// window's symbols turned until the chapel's work is done; a second walk skips each game as
// the panel's skip button does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChapelHarness.h"
#include "SkipButtonHarness.h"
#include "qmxcore/Random.h"
#include "support/StartOnWharf.h"

namespace demo_chapel_by_clicks_test {

using chapel::ChapelWalkTest;
using chapel::SChapelScenes;

struct SChapelWalkScenes : SChapelScenes, demo_chapter::SMainLevels {
    explicit SChapelWalkScenes(qmxgame::CGameCore* core) : SChapelScenes(core), SMainLevels(core) {}
};

class DemoChapelByClicks : public ChapelWalkTest<SChapelWalkScenes> {
protected:
    void SetUp() override {
        qmxcore::SeedRandom(39);
        ASSERT_NO_FATAL_FAILURE(SetUpMainLevels());
        ASSERT_NO_FATAL_FAILURE(AddChapel());
        UsePointer();
    }
    void TearDown() override {
        ChapelWalkTest::TearDown();
        CurrentUser = SUserInfo();
    }
    void IntoTheChapel() {
        ASSERT_TRUE(testing_support::StartOnWharf(episod));
        ASSERT_TRUE(episod.Start());
        WalkInto(wharf);
        // The harbour master's greeting comes up on the first entry; a click sends it away.
        EXPECT_EQ(Store().GetSimpleState(L"portal", L"seamens_chapel"), 1);
        ASSERT_NO_FATAL_FAILURE(WalkThrough(chapel::kChapelDoor, chapel));
        EXPECT_EQ(panel.GetMode(), GPM_PUSH);
        EXPECT_EQ(Store().GetSimpleState(L"find", L"B50MGActiveNow"), 1);
        EXPECT_FALSE(Store().IsEndDone(chapel::kChapel));
    }
    void LeaveTheChapel() {
        Settle(chapel);
        HoverClick(chapel::kChapelExit);
        ASSERT_NO_FATAL_FAILURE(WalkInto(wharf));
        episod.Stop();
    }
    void ExpectTheChapelDone() {
        for (const wchar_t* portal : {L"chapel_paintings", L"chapel_panel", L"chapel_window"})
            EXPECT_EQ(Store().GetSimpleState(L"portal", portal), 3) << qmxcore::ToUtf8(portal);
        EXPECT_TRUE(Store().IsEndDone(chapel::kChapel));
        // The paintings and the window are the chapel's finished mini-games, each once.
        EXPECT_EQ(CurrentUser.PassedMiniGames, (std::vector<std::wstring>{L"B39_MG", L"B55_MG7"}));
    }
};

TEST_F(DemoChapelByClicks, EveryPuzzleSolvedByClicks) {
    ASSERT_NO_FATAL_FAILURE(IntoTheChapel());
    ASSERT_NO_FATAL_FAILURE(IntoThePaintings());
    EXPECT_EQ(panel.GetMode(), GPM_MINIGAME);
    ASSERT_NO_FATAL_FAILURE(FindTheDifferences());
    EXPECT_EQ(Store().GetSimpleState(L"portal", L"chapel_paintings"), 3);

    ASSERT_NO_FATAL_FAILURE(IntoThePanel());
    EXPECT_EQ(SlideTheAnimalsHome(), 29u);
    // Each animal's little door shows once it is home.
    for (int n = 1; n <= CLevel_50_MG1::kFigures; ++n)
        EXPECT_TRUE(panel50.IsObjVisible(qmxcore::FormatWide(L"S_b50Door_%.2d", n))) << n;
    ASSERT_NO_FATAL_FAILURE(WalkInto(chapel));
    EXPECT_EQ(Store().GetSimpleState(L"portal", L"chapel_panel"), 3);
    EXPECT_FALSE(Store().IsEndDone(chapel::kChapel)) << "the window is left";

    ASSERT_NO_FATAL_FAILURE(IntoTheWindow());
    ASSERT_NO_FATAL_FAILURE(PressOneFourThree());
    ExpectTheChapelDone();
    ASSERT_NO_FATAL_FAILURE(LeaveTheChapel());
}

// The skip as the panel's button runs it on the current scene, twice over: the paintings
// marked one by one, the panel stopped and completed by the story, the window's symbols set on
// their goals and completed in the next frame.
TEST_F(DemoChapelByClicks, EachGameSkipped) {
    ASSERT_NO_FATAL_FAILURE(IntoTheChapel());
    ASSERT_NO_FATAL_FAILURE(IntoThePaintings());
    HoverClick(chapel::OnScreen(paintings.Game().pairs[0].meshRight->GetPosition3D()));
    episod.RunCurrentBackAction(L"a_skip", 0, nullptr, -1);
    episod.RunCurrentBackAction(L"a_skip", 0, nullptr, -1);
    ASSERT_NO_FATAL_FAILURE(WalkInto(chapel, 400));
    for (const auto& pair : paintings.Game().pairs)
        EXPECT_EQ(pair.found, 1);

    ASSERT_NO_FATAL_FAILURE(IntoThePanel());
    episod.RunCurrentBackAction(L"a_skip", 0, nullptr, -1);
    EXPECT_EQ(panel50.Active(), 2);
    ASSERT_NO_FATAL_FAILURE(WalkInto(chapel));

    ASSERT_NO_FATAL_FAILURE(IntoTheWindow());
    episod.RunCurrentBackAction(L"a_skip", 0, nullptr, -1);
    WaitFrames(1);
    EXPECT_EQ(CLevel_55_MG7::Done(), 1);
    ASSERT_NO_FATAL_FAILURE(WalkInto(chapel));
    ExpectTheChapelDone();
    ASSERT_NO_FATAL_FAILURE(LeaveTheChapel());
}

// The panel as the game loads it: in each puzzle its skip button clicked too early and again
// once it has recharged, and back in the chapel with the puzzle solved.
class DemoChapelSkipButton : public skip_button::SkipButtonTest<ChapelWalkTest<SChapelWalkScenes>> {
protected:
    void SetUp() override {
        qmxcore::SeedRandom(39);
        ASSERT_NO_FATAL_FAILURE(SetUpMainLevels());
        ASSERT_NO_FATAL_FAILURE(AddChapel());
        UsePointer();
        ASSERT_NO_FATAL_FAILURE(LoadGamePanel());
    }
    void TearDown() override {
        SkipButtonTest::TearDown();
        CurrentUser = SUserInfo();
    }
};

TEST_F(DemoChapelSkipButton, EachPuzzleSkipsOnceTheButtonHasRecharged) {
    ASSERT_TRUE(testing_support::StartOnWharf(episod));
    ASSERT_TRUE(episod.Start());
    WalkInto(wharf);
    ASSERT_NO_FATAL_FAILURE(WalkThrough(chapel::kChapelDoor, chapel));
    ASSERT_NO_FATAL_FAILURE(IntoThePaintings());
    ASSERT_NO_FATAL_FAILURE(SkipByTheButton(paintings, chapel));
    ASSERT_NO_FATAL_FAILURE(IntoThePanel());
    ASSERT_NO_FATAL_FAILURE(SkipByTheButton(panel50, chapel));
    ASSERT_NO_FATAL_FAILURE(IntoTheWindow());
    ASSERT_NO_FATAL_FAILURE(SkipByTheButton(symbolWindow, chapel));
    for (const wchar_t* portal : {L"chapel_paintings", L"chapel_panel", L"chapel_window"})
        EXPECT_EQ(Store().GetSimpleState(L"portal", portal), 3) << qmxcore::ToUtf8(portal);
    EXPECT_TRUE(Store().IsEndDone(chapel::kChapel));
    episod.Stop();
}

}  // namespace demo_chapel_by_clicks_test
