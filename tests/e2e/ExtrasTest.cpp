// The extras the player's way: a player who has seen the intro and solved the board room's
// chips and the chapel's symbols opens the extras from the main menu, saves a wallpaper and a
// concept picture into a scratch documents folder, watches the intro again and ends it with
// Esc, plays track 2, and replays both mini-games, each left through the pause menu. Her
// profile file is the same, byte for byte, afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameApp.h"
#include "Player/SUserInfo.h"
#include "PlayerScript.h"
#include "WalkTheExtras.h"
#include "game/App/AppHarness.h"
#include "support/ScopedEnv.h"

namespace {

namespace fs = std::filesystem;

void PrepareCollector(const fs::path& saveFolder) {
    SUserInfo tess;
    tess.Name = L"Tess";
    tess.Difficulty = 1;
    tess.StepName = L"Step_003";
    tess.GamePart = 1;
    tess.PassedMiniGames = {L"B9_MG", L"B55_MG7"};
    tess.SeenRoliki = {L"rolik_intro"};
    e2e::SaveReturningPlayer(saveFolder, tess);
}

TEST(Extras, SavedPicturesAFilmEndedByEscATrackAndTwoReplaysLeaveTheProfileAsItWas) {
    apptest::CScratchHome home;
    const testing_support::CScratchDocumentsHome desktop(home.root / "home");
    const fs::path& documents = desktop.documents;
    PrepareCollector(home.SaveFolder());
    const fs::path profile = home.SaveFolder() / "Users" / "Tess.dat";
    ASSERT_TRUE(fs::exists(profile));

    e2e::extras::CCollector player(profile);
    apptest::SDrivenRun run;
    run.guardTurns = 20000;
    run.environment.onTurn = [&](int turn) {
        run.Guard(turn);
        player.Turn(turn);
    };
    EXPECT_EQ(WinMain(run.environment), 0);
    const e2e::extras::SExtrasSeen& seen = player.seen;

    EXPECT_TRUE(seen.wallpaperMessage) << "no desktop took it: the message tells of the copy";
    EXPECT_TRUE(fs::exists(documents / "QHTAS_wallpaper_01_1280x800.jpg") ||
                fs::exists(documents / "QHTAS_wallpaper_01_1024x768.jpg"));
    EXPECT_TRUE(seen.conceptMessage);
    EXPECT_EQ(apptest::ReadFile(documents / "QHTAS_Concept_2.jpg"),
              apptest::ReadFile(fs::path(LW_SOURCE_DIR) / "DataLoc/Concept/QHTAS_Concept_2.jpg"));
    EXPECT_EQ(seen.lockedFilms, 2) << "the page holds the demo's three films; one is seen";
    EXPECT_TRUE(seen.cutscene);
    EXPECT_TRUE(seen.cutsceneEndedByEsc);
    EXPECT_TRUE(seen.menuSoundsBack);
    EXPECT_GT(seen.trackProgressEarly, 0.0f);
    EXPECT_GT(seen.trackProgressLate, seen.trackProgressEarly) << "the bar moves as it plays";
    EXPECT_TRUE(seen.trackSoundPlaying);
    const wchar_t* const backs[] = {L"Back_9_MG.xml", L"Back_55_MG7.xml"};
    for (int i = 0; i < 2; ++i) {
        const e2e::extras::SReplay& replay = seen.replays[i];
        EXPECT_EQ(replay.back, backs[i]);
        EXPECT_EQ(replay.stepInGame, L"Step_008");
        EXPECT_TRUE(replay.markerInGame);
        EXPECT_TRUE(replay.backOnPage);
        EXPECT_EQ(replay.stepAfter, L"Step_003");
        EXPECT_FALSE(replay.markerAfter);
    }
    // Nothing written while the replays ran, and the player's record as it was before them
    // (the file itself takes the record at exit, with the display mode of this start).
    ASSERT_FALSE(seen.profileBeforeReplays.empty());
    EXPECT_EQ(seen.profileAfterReplays, seen.profileBeforeReplays)
        << "nothing of the replays was saved";
    EXPECT_TRUE(seen.playerAfterReplays == seen.playerBeforeReplays);
    const SUserInfo stored = e2e::CSaveFolder(home.SaveFolder()).Player(L"Tess");
    ASSERT_EQ(stored.Name, L"Tess");
    EXPECT_TRUE(stored == seen.playerBeforeReplays) << "the file written at exit holds it too";
}

}  // namespace
