// Clicks given while the loading screen runs: they may shorten the logos, and are spent there.
// The start screen after it waits for a click of its own; one click then starts the intro.
#include <gtest/gtest.h>

#include "Game.h"
#include "GameApp.h"
#include "Interface/MainMenu.h"
#include "PlayerScript.h"
#include "WayIntoChapter.h"
#include "game/App/AppHarness.h"
#include "qmxcore/WindowSystem.h"

namespace {

// How long the start screen is watched with no click.
constexpr int kStartScreenTurns = 120;

class CImpatientPlayer {
public:
    bool loadingClicked = false;
    int startScreenTurns = 0;
    bool introBeforeClick = false;
    bool introAfterClick = false;

    void Turn(int /*turn*/) {
        if (mClicker.Busy()) {
            mClicker.Turn();
            return;
        }
        if (ScreenState == kScreenLoading) {
            // Clicking all the while, the last press and release as late as the screen allows.
            loadingClicked = true;
            e2e::CScript::MoveToDesign(640.0f, 480.0f);
            mClicker.ClickHere();
            return;
        }
        if (ScreenState != kScreenMainMenuAfterLoading || mDone)
            return;
        if (startScreenTurns < kStartScreenTurns) {
            ++startScreenTurns;
            introBeforeClick = introBeforeClick || MainMenu->GetIntroPhase() != 1;
            if (startScreenTurns == kStartScreenTurns)
                mClicker.ClickHere();
            return;
        }
        introAfterClick = MainMenu->GetIntroPhase() == 2;
        mDone = true;
        mWindowSys->PostMessageWnd(qmxcore::kWmClose);
    }

private:
    e2e::CClicker mClicker;
    bool mDone = false;
};

TEST(LoadingClicks, ClicksOnTheLoadingScreenDoNotPassTheStartScreen) {
    apptest::CScratchHome home;
    e2e::PreparePlayer(home.SaveFolder());
    CImpatientPlayer player;
    EXPECT_EQ(e2e::PlayUntilClosed(player), 0);
    EXPECT_TRUE(player.loadingClicked);
    EXPECT_EQ(player.startScreenTurns, kStartScreenTurns);
    EXPECT_FALSE(player.introBeforeClick) << "a click from the loading screen started the intro";
    EXPECT_TRUE(player.introAfterClick) << "the start screen's own click was not taken";
}

}  // namespace
