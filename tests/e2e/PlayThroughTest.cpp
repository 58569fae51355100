// The demo's main chapter played the player's way on the null backends by a prepared player
// (WalkTheMainChapter.h): from the first logo into the chapter and on the wharf up to the key on
// the cursor, where the window is closed, or on through every place to the main story's end
// back in the main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Player/SUserInfo.h"
#include "PlayerScript.h"
#include "WalkTheMainChapter.h"
#include "WayIntoChapter.h"
#include "game/App/AppHarness.h"

namespace {

using e2e::mainchapter::CMainChapterPlayer;
using SSeen = e2e::mainchapter::SMainChapterSeen;

// A prepared player "Tess" in the save folder, then the game played until the close.
SSeen Play(const apptest::CScratchHome& home, e2e::mainchapter::EClose close) {
    e2e::PreparePlayer(home.SaveFolder());
    CMainChapterPlayer player(close, home.SaveFolder().wstring());
    EXPECT_EQ(e2e::PlayUntilClosed(player), 0);
    return player.seen;
}

// The way into the chapter, the same for every ending.
void ExpectTheWayIntoTheChapter(const SSeen& seen) {
    EXPECT_GT(seen.logoClicks, 0);
    ASSERT_GE(seen.screens.size(), 4u);
    EXPECT_EQ(seen.screens[0], kScreenLoading);
    EXPECT_EQ(seen.screens[1], kScreenMainMenuAfterLoading);
    EXPECT_EQ(seen.screens[2], kScreenMainMenu);
    EXPECT_EQ(seen.screens[3], kScreenGame);
    EXPECT_EQ(seen.screens.back(), kScreenQuit);
    // The start screen and the 11.7 s intro gone by clicks, well before the video's end.
    ASSERT_GE(seen.menuTurn, 0) << "the main menu never came";
    EXPECT_LT(seen.menuTurn - seen.firstIntroTurn, 300);
    EXPECT_EQ(seen.playerAtMenu, L"Tess");
    // "B1" chose the main story; the step engine faded the menu out into the cut-scene.
    EXPECT_EQ(seen.gamePartAfterB1, 1);
    EXPECT_GE(seen.fadeAtStart, 0.0f);
    EXPECT_LT(seen.fadeAtStart, 0.1f);
    EXPECT_TRUE(seen.fadeSeen);
    EXPECT_TRUE(seen.rolikOnScreen);
    EXPECT_TRUE(seen.skipClicked);
    // The clip runs 5 s (300 turns): the skip ended it after its fade to black.
    EXPECT_LT(seen.rolikTurns, 200);
    // Then the first chapter on the wharf, played by clicks.
    EXPECT_EQ(seen.chapterBack, L"Back_Wharf.xml");
    EXPECT_EQ(seen.stepInChapter, L"Step_003");
    EXPECT_TRUE(seen.greeting);
    EXPECT_EQ(seen.keyFound, 3);
    EXPECT_TRUE(seen.keyInStrip);
    EXPECT_EQ(seen.cursorItem, L"brass_key");
}

TEST(PlayThrough, PreparedPlayerTakesTheKeyOntoTheCursorAndClosingStoresTheStep) {
    apptest::CScratchHome home;
    const SSeen seen = Play(home, e2e::mainchapter::kWithTheKeyOnTheCursor);
    ExpectTheWayIntoTheChapter(seen);

    const auto lines = apptest::LogMessages(home.SaveFolder() / "log.html");
    EXPECT_EQ(apptest::Count(lines, "CBaseRolik::LoadFromXML Start"), 1);
    // The wharf's keyframe animations all loaded.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("Load object MaxAnim") != std::string::npos;
                            }),
              0);
    // The scenes' small motions all loaded: no keyword's failure, no flip-book's mesh missing.
    for (const char* failure :
         {"Load object move texture", "Load object anim 3d", "Load object anim texture 3d",
          "Load object kachanie", "Load object ROAnimTextureLoop", "Load object CSimpleFrameAnim",
          "Load object ROOtragenie", "Load object ROPlavaet", "Load object morfing",
          "Load animation texture mesh model."}) {
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& line) {
                                    return line.find(failure) != std::string::npos;
                                }),
                  0)
            << failure;
    }
    e2e::CSaveFolder folder(home.SaveFolder());
    EXPECT_EQ(folder.PlayerName(), L"Tess");
    const SUserInfo stored = folder.Player(L"Tess");
    EXPECT_EQ(stored.GamePart, 1);
    EXPECT_EQ(stored.Difficulty, 1);
    EXPECT_EQ(stored.StepName, L"Step_003");
    EXPECT_EQ(stored.LogicSaveInfo.GetSimpleState(L"find", L"brass_key"), 3);
}

TEST(PlayThrough, PreparedPlayerOpensTheDoorAndTheMainStoryEndsInTheMainMenu) {
    apptest::CScratchHome home;
    const SSeen seen = Play(home, e2e::mainchapter::kBackInTheMainMenu);
    ExpectTheWayIntoTheChapter(seen);
    e2e::mainchapter::ExpectTheChapterPlayed(seen);
    e2e::CSaveFolder folder(home.SaveFolder());
    EXPECT_EQ(folder.PlayerName(), L"Tess");
    const SUserInfo stored = folder.Player(L"Tess");
    EXPECT_EQ(stored.BonusOpened, 1);
    EXPECT_EQ(stored.Completions, 2);
    EXPECT_EQ(stored.Difficulty, 1);
    // The wharf's brazier, stream, glow and sparkles, the lamp room's stove, sparks, glints
    // and oil lamp and the warehouse's fan and ray dust loaded with all they need.
    const auto lines = apptest::LogMessages(home.SaveFolder() / "log.html");
    for (const char* failure : {"Load object fire",
                                "Load object FirePart",
                                "Load object struya",
                                "Init fire from xml",
                                "Load mesh for fire",
                                "Load struya model",
                                "PointsSystem",
                                "No find render seting",
                                "No find declaration",
                                "reate vertex buffer for particle",
                                "Load object ROAnimModelLoop",
                                "Load object molnii elektr",
                                "No find object",
                                "Null xml element.",
                                "Load object lampa",
                                "Load object blesk",
                                "Load object luchi pil",
                                "Load object ROBliki",
                                "Load lampa model",
                                "Load blesk",
                                "Load luchi model",
                                "ROBliki T"}) {
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [failure](const std::string& line) {
                                    return line.find(failure) != std::string::npos;
                                }),
                  0)
            << failure;
    }
}

}  // namespace
