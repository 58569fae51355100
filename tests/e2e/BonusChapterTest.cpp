// The bonus chapter played the player's way: a player who has finished the main story picks
// the bonus chapter in the play menu, is told on Gull Isle (and in the diary) to gather three
// gull feathers, gathers them by clicks, told after each how many are left, skips the closing
// cut-scene and is back in the main menu, where the win window announces the bonus chapter's
// end with its second text over the play menu, which its OK leaves open.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Player/SUserInfo.h"
#include "PlayerScript.h"
#include "WalkTheBonusChapter.h"
#include "game/App/AppHarness.h"

namespace {

using e2e::bonuschapter::CBonusPlayer;
using e2e::bonuschapter::kFeatherCount;
using e2e::bonuschapter::kIsle;

// The main story finished and announced: the bonus chapter open, no story part chosen.
void PrepareBonusPlayer(const std::filesystem::path& saveFolder) {
    SUserInfo tess;
    tess.Name = L"Tess";
    tess.Difficulty = 1;
    tess.BonusOpened = 1;
    tess.Completions = 2;
    tess.GamePart = 0;
    e2e::SaveReturningPlayer(saveFolder, tess);
}

TEST(BonusChapter, ThreeFeathersOnGullIsleEndTheBonusChapterWithTheWinWindowsSecondText) {
    apptest::CScratchHome home;
    PrepareBonusPlayer(home.SaveFolder());
    CBonusPlayer player(home.SaveFolder().wstring());
    EXPECT_EQ(e2e::PlayUntilClosed(player), 0);
    const e2e::bonuschapter::SBonusChapterSeen& seen = player.seen;
    EXPECT_EQ(seen.gamePartAfterB2, 2);
    EXPECT_EQ(seen.stepAfterB2, L"Step_004");
    EXPECT_FALSE(seen.warningAnswered) << "no story part was chosen: nothing to confirm";
    EXPECT_EQ(seen.chapterBack, kIsle);
    EXPECT_EQ(seen.feathersFound, kFeatherCount);
    // The isle says what to do on arrival, after each feather how many are left, and after the
    // last that all are gathered while it fades out.
    const std::vector<std::wstring> tips = {
        L"The gulls have dropped three feathers among the rocks. Click each one to gather it.",
        L"One feather gathered. Two more lie among the rocks.",
        L"Two feathers gathered. One more to find.",
        L"All three feathers gathered: the gulls' isle has given up its last."};
    EXPECT_EQ(seen.tips, tips);
    EXPECT_EQ(seen.diaryPages, std::vector<std::wstring>{L"note_gull_isle"})
        << "the diary notes the isle's task";
    EXPECT_EQ(seen.squawks, kFeatherCount) << "the rock's gull squawks at each feather found";
    EXPECT_TRUE(seen.lastSquawkPlayedOut) << "the isle stays until the last squawk is over";
    EXPECT_GT(seen.gullFlown, 100.0f) << "the gulls circle while the player searches";
    seen.effects.ExpectEachRanWhileSeen();
    EXPECT_EQ(seen.rolik, L"rolik_bonus_end");
    EXPECT_TRUE(player.SkipClicked());
    ASSERT_TRUE(seen.backInMenu);
    EXPECT_TRUE(seen.winMenu);
    EXPECT_FALSE(seen.winText);
    EXPECT_TRUE(seen.winText2);
    EXPECT_TRUE(seen.playMenu) << "the win window stands over the play menu";
    EXPECT_TRUE(seen.winClosed);
    EXPECT_TRUE(seen.playMenuAfterWin) << "its OK leaves the player in the play menu";
    const SUserInfo& stored = seen.storedOnArrival;
    EXPECT_EQ(stored.Completions, 3) << "the main story's two and the bonus chapter's one";
    EXPECT_EQ(stored.WinShown, 2);
    EXPECT_EQ(stored.BonusOpened, 1);
    EXPECT_EQ(stored.GamePart, 0);
    EXPECT_TRUE(stored.StepName.empty());

    const auto lines = apptest::LogMessages(home.SaveFolder() / "log.html");
    EXPECT_EQ(apptest::Count(lines, "Invalid TempSteps."), 0);
    EXPECT_EQ(apptest::Count(lines, "Init episod Name = ep2_bonus"), 0);
    // Gull Isle's rain had its pool; its gulls, rock gull, tree, lightning and clouds loaded
    // whole.
    for (const char* failure :
         {"Load object RORain", "PointsSystem", "No find render seting",
          "reate vertex buffer for particle", "Load object move spline",
          "Load object ROModelAnimatoinList", "Load object derevo", "Load object ROMolnia",
          "LoadDerevo", "No find attribute  NameModel", "No find object", "clips:", "CountKadr",
          "is not positive", "Load object oblako", "Load oblaka emiter model",
          "Lock vertex buffer for particle"}) {
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [failure](const std::string& line) {
                                    return line.find(failure) != std::string::npos;
                                }),
                  0)
            << failure;
    }
}

}  // namespace
