// A player's first start on the null backends, every screen reached by clicks of the scripted
// mouse (FirstStartScript.h); the process ends through the quit screen and leaves the new
// player in game.ini and in its profile.
#include <gtest/gtest.h>

#include <string>

#include "FirstStartScript.h"
#include "GameApp.h"
#include "PlayerScript.h"
#include "ScriptedHands.h"
#include "game/App/AppHarness.h"

namespace {

TEST(FirstStart, FromNoProfileThroughTheMenusIntoTheLevelAndOutByTheExitMenu) {
    apptest::CScratchHome home;
    apptest::SDrivenRun run;
    run.guardTurns = 26000;
    e2e::CScriptedHands hands;
    firststart::CFirstStart player(hands, home.SaveFolder());
    run.environment.onTurn = [&](int turn) {
        run.Guard(turn);
        player.Turn(turn);
    };
    EXPECT_EQ(WinMain(run.environment), 0);
    firststart::ExpectTheWay(player.seen);

    // The process ended through the quit screen and released everything.
    const auto lines = apptest::LogMessages(home.SaveFolder() / "log.html");
    EXPECT_TRUE(apptest::InOrder(
        lines, {"Start game [OK].", "Release No Window Beg.", "Game Release OK.", "SetConfig OK.",
                "App Release Beg.", "GameCore Release OK.", "WinApp. OK."}));
    EXPECT_EQ(apptest::Count(lines, "Update game."), 0);
    e2e::CSaveFolder folder(home.SaveFolder());
    EXPECT_EQ(folder.PlayerName(), firststart::kName);
    const SUserInfo stored = folder.Player(firststart::kName);
    EXPECT_EQ(stored.Name, firststart::kName);
    EXPECT_EQ(stored.GamePart, 1);
    // Casual, chosen in the difficulty window on the landing.
    EXPECT_EQ(stored.Difficulty, 1);
    EXPECT_EQ(stored.CasualHints, 1);
    EXPECT_FLOAT_EQ(stored.MusikVolume, 1.0f);
    EXPECT_EQ(stored.LogicSaveInfo.CurrentBack, firststart::kWharf);
}

}  // namespace
