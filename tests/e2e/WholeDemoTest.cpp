// The whole demo in one run on the null backends, as a new player meets it: the logos and the
// start screen, a new profile typed in (FirstStartScript.h), the main chapter from the ferry
// landing through every place to its end, the net shed and the board room too, the board
// skipped like the storm and every other mini-game solved by clicks (WalkTheMainChapter.h), the
// win window closed and the bonus chapter started from the play menu the story's end opened
// (WalkTheBonusChapter.h), its win window closed, then the extras with a scratch documents
// folder: pictures saved, a cut-scene ended by Esc, track 2, and replays of the board room and
// of the chapel's window, each left through the pause menu (WalkTheExtras.h). The profile file
// is the same, byte for byte, after the extras as before them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "AppGlobals.h"
#include "EngineGlobals.h"
#include "FirstStartScript.h"
#include "GameApp.h"
#include "Interface/MainMenu.h"
#include "Interface/PlayMenu.h"
#include "Interface/WinMenu.h"
#include "Player/SUserInfo.h"
#include "PlayerScript.h"
#include "ScriptedHands.h"
#include "WalkTheBonusChapter.h"
#include "WalkTheExtras.h"
#include "WalkTheMainChapter.h"
#include "WayIntoChapter.h"
#include "game/App/AppHarness.h"
#include "support/ScopedEnv.h"

namespace wholedemo {

namespace fs = std::filesystem;

// What the run saw between the scripts.
struct SBetween {
    bool playMenuAfterStory = false;   // the story's end opened the play menu under its win window
    int completionsAtBonus = -1;       // the profile's count as the bonus chapter was picked
    bool winClosedAfterBonus = false;  // the bonus chapter's win window closed by its button
    std::string profileBeforeExtras;   // the profile file as the extras were opened
    std::string profileAfterExtras;    // and once they were left
    bool closed = false;               // the window closed from the main menu at the end
};

// One script after the other, each handing the main menu to the next.
class CWholeDemo {
public:
    CWholeDemo(const fs::path& saveFolder)
        : mProfile(saveFolder / "Users" / (firststart::kName + L".dat")),
          mFirst(mHands, saveFolder),
          mChapter(e2e::mainchapter::kBackInTheMainMenu, saveFolder.wstring(), firststart::kName),
          mBonus(saveFolder.wstring(), firststart::kName),
          mExtras(mProfile) {
        mFirst.handOverAtPlay = true;
        mChapter.closeAtEnd = false;
        mChapter.withNetShed = true;
        mChapter.withCabinet = true;
        mBonus.closeAtEnd = false;
        mExtras.closeAtEnd = false;
    }

    void Turn(int turn) {
        ++mStageTurn;
        switch (mStage) {
            case kFirstStart:
                mFirst.Turn(turn);
                if (mFirst.seen.handedOver)
                    Next(kChapter);
                break;
            case kChapter:
                mChapter.Turn(turn);
                if (mChapter.Over())
                    Next(kStoryWon);
                break;
            case kStoryWon:
                between.playMenuAfterStory = between.playMenuAfterStory || PlayMenu->GetVisible();
                if (CloseWinWindow()) {
                    between.completionsAtBonus = CurrentUser.Completions;
                    Next(kBonus);
                }
                break;
            case kBonus:
                mBonus.Turn(turn);
                if (mBonus.Over())
                    Next(kBonusWon);
                break;
            case kBonusWon:
                if (CloseWinWindow()) {
                    between.winClosedAfterBonus = true;
                    between.profileBeforeExtras = apptest::ReadFile(mProfile);
                    Next(kExtras);
                }
                break;
            case kExtras:
                mExtras.Turn(turn);
                if (mExtras.Over())
                    Next(kLeave);
                break;
            case kLeave:
                // A moment in the main menu, then the window closed.
                if (mStageTurn == 30) {
                    between.profileAfterExtras = apptest::ReadFile(mProfile);
                    between.closed = ScreenState == kScreenMainMenu;
                    mWindowSys->PostMessageWnd(qmxcore::kWmClose);
                }
                break;
        }
    }

    // A mini-game's skip recharging: nothing the run watches moves.
    bool WaitingForSkip() const { return mStage == kChapter && mChapter.WaitingForSkip(); }

    const firststart::SSeen& First() const { return mFirst.seen; }
    const e2e::mainchapter::CMainChapterPlayer& Chapter() const { return mChapter; }
    const e2e::bonuschapter::CBonusPlayer& Bonus() const { return mBonus; }
    const e2e::extras::SExtrasSeen& Extras() const { return mExtras.seen; }
    SBetween between;

private:
    enum EStage { kFirstStart, kChapter, kStoryWon, kBonus, kBonusWon, kExtras, kLeave };

    void Next(EStage stage) {
        mStage = stage;
        mStageTurn = 0;
        mClicked = false;
    }
    // The win window's OK once it has opened; true once it is gone.
    bool CloseWinWindow() {
        if (mClicker.Busy()) {
            mClicker.Turn();
            return false;
        }
        if (WinMenu->GetVisible() == 0)
            return mStageTurn > 10;
        if (!WinMenu->GetFrame().IsAnimating() && mStageTurn > 30 && !mClicked) {
            mClicker.Click(*WinMenu->GetChild(L"BOk"));
            mClicked = true;
        } else if (mStageTurn == 600) {
            ADD_FAILURE() << "the win window never closed";
            mWindowSys->PostMessageWnd(qmxcore::kWmClose);
        }
        return false;
    }

    fs::path mProfile;
    e2e::CScriptedHands mHands;
    firststart::CFirstStart mFirst;
    e2e::mainchapter::CMainChapterPlayer mChapter;
    e2e::bonuschapter::CBonusPlayer mBonus;
    e2e::extras::CCollector mExtras;
    e2e::CClicker mClicker;
    EStage mStage = kFirstStart;
    int mStageTurn = 0;
    bool mClicked = false;
};

TEST(WholeDemo, ANewPlayerPlaysBothChaptersThenTheExtrasLeaveHerProfileAsItWas) {
    apptest::CScratchHome home;
    const testing_support::CScratchDocumentsHome desktop(home.root / "home");
    CWholeDemo demo(home.SaveFolder());
    apptest::SDrivenRun run;
    run.guardTurns = 90000;
    run.environment.onTurn = [&](int turn) {
        run.Guard(turn);
        demo.Turn(turn);
        // A skip's 90 s of recharge pass in 1800 frames.
        if (demo.WaitingForSkip())
            e2e::TakeTheLongestStep(run);
    };
    EXPECT_EQ(WinMain(run.environment), 0);

    // The first screen and the new profile.
    const firststart::SSeen& first = demo.First();
    EXPECT_EQ(first.playerAtStart, L"") << "no profile at the first start";
    EXPECT_EQ(first.typed, firststart::kName);
    EXPECT_TRUE(first.profileAfterEntry);
    ASSERT_TRUE(first.handedOver) << "the first start never came back to the main menu";

    // The main chapter, from the ferry landing to its end.
    const e2e::mainchapter::CMainChapterPlayer& chapter = demo.Chapter();
    const e2e::mainchapter::SMainChapterSeen& seen = chapter.seen;
    EXPECT_TRUE(chapter.Tutorial().difficultyAsked) << "a new profile chooses its difficulty";
    EXPECT_GT(chapter.Tutorial().boxesSeen, 0);
    EXPECT_EQ(seen.gamePartAfterB1, 1);
    EXPECT_TRUE(seen.fadeSeen);
    EXPECT_TRUE(seen.skipClicked);
    EXPECT_EQ(seen.chapterBack, L"Back_Wharf.xml");
    EXPECT_TRUE(seen.greeting);
    EXPECT_EQ(seen.keyFound, 3);
    EXPECT_EQ(seen.cursorItem, L"brass_key");
    EXPECT_EQ(seen.doorUsed, 3);
    EXPECT_TRUE(seen.shed.closeUpGrew);
    EXPECT_TRUE(seen.shed.netFading);
    EXPECT_TRUE(seen.shed.shedDone);
    EXPECT_EQ(seen.cabinet.panelMode, GPM_MINIGAME);
    EXPECT_EQ(seen.cabinet.chipsSeenMoving, 5) << "each press turns the chips";
    EXPECT_TRUE(seen.cabinet.solvedByClicks);
    EXPECT_TRUE(seen.cabinet.doorsFading);
    EXPECT_TRUE(seen.cabinet.cabinetDone);
    EXPECT_FALSE(seen.cabinet.openBeforeDone);
    EXPECT_TRUE(seen.cabinet.openSeenAfter) << "the cabinet stands open where it stood";
    e2e::mainchapter::ExpectTheChapterPlayed(seen);

    // The bonus chapter from the play menu the story's end opened.
    EXPECT_TRUE(demo.between.playMenuAfterStory);
    EXPECT_EQ(demo.between.completionsAtBonus, 2);
    const e2e::bonuschapter::SBonusChapterSeen& bonus = demo.Bonus().seen;
    EXPECT_EQ(bonus.gamePartAfterB2, 2);
    EXPECT_EQ(bonus.chapterBack, e2e::bonuschapter::kIsle);
    EXPECT_EQ(bonus.feathersFound, e2e::bonuschapter::kFeatherCount);
    EXPECT_EQ(bonus.squawks, e2e::bonuschapter::kFeatherCount);
    EXPECT_GT(bonus.gullFlown, 100.0f) << "the gulls circle while the player searches";
    bonus.effects.ExpectEachRanWhileSeen();
    EXPECT_EQ(bonus.rolik, L"rolik_bonus_end");
    ASSERT_TRUE(bonus.backInMenu);
    EXPECT_TRUE(bonus.winText2);
    EXPECT_EQ(bonus.storedOnArrival.Completions, 3);
    EXPECT_EQ(bonus.storedOnArrival.WinShown, 2);
    EXPECT_TRUE(demo.between.winClosedAfterBonus);

    // The extras.
    const e2e::extras::SExtrasSeen& extras = demo.Extras();
    EXPECT_TRUE(extras.wallpaperMessage);
    EXPECT_TRUE(fs::exists(desktop.documents / "QHTAS_wallpaper_01_1280x800.jpg") ||
                fs::exists(desktop.documents / "QHTAS_wallpaper_01_1024x768.jpg"));
    EXPECT_TRUE(extras.conceptMessage);
    EXPECT_TRUE(apptest::ReadFile(desktop.documents / "QHTAS_Concept_2.jpg") ==
                apptest::ReadFile(fs::path(LW_SOURCE_DIR) / "DataLoc/Concept/QHTAS_Concept_2.jpg"))
        << "the concept picture's copy differs from the game's";
    EXPECT_EQ(extras.lockedFilms, 0) << "a player who finished the story finds no locked film";
    EXPECT_TRUE(extras.cutscene);
    EXPECT_TRUE(extras.cutsceneEndedByEsc);
    EXPECT_TRUE(extras.menuSoundsBack);
    EXPECT_GT(extras.trackProgressLate, extras.trackProgressEarly) << "the bar moves as it plays";
    EXPECT_TRUE(extras.trackSoundPlaying);
    const wchar_t* const backs[] = {L"Back_9_MG.xml", L"Back_55_MG7.xml"};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(extras.replays[i].back, backs[i]);
        EXPECT_EQ(extras.replays[i].stepInGame, L"Step_008");
        EXPECT_TRUE(extras.replays[i].backOnPage);
        EXPECT_FALSE(extras.replays[i].markerAfter);
    }
    ASSERT_TRUE(demo.between.closed) << "the run never came back to the main menu";
    ASSERT_FALSE(demo.between.profileBeforeExtras.empty());
    EXPECT_TRUE(demo.between.profileAfterExtras == demo.between.profileBeforeExtras)
        << "the extras changed the profile file";
}

}  // namespace wholedemo
