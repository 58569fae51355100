// The difficulty is asked once when no save reaches the disk: a first start over a save folder
// that cannot be made (its place is taken by a file), and a returning player who never chose,
// on a full disk. By clicks: the start screen, "B_play", the name entry or the play menu's main
// story, the "Progress not saved" notice read and closed by its button, the intro cut-scene
// skipped, then the first scenes lesson by lesson onto the wharf. The difficulty window shows
// once, and the answer holds for the whole run though no file keeps it.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "EngineGlobals.h"
#include "Game.h"
#include "Interface/MainMenu.h"
#include "Interface/PlayMenu.h"
#include "Interface/RolikInterfaceMenu.h"
#include "Interface/SaveFailedNotice.h"
#include "Interface/SelectDifficulty.h"
#include "Interface/UserNameMenu.h"
#include "Logic/Logic.h"
#include "Player/SUserInfo.h"
#include "PlayerScript.h"
#include "WalkTheTutorial.h"
#include "WayIntoChapter.h"
#include "game/App/AppHarness.h"
#include "platform/SafeFile.h"
#include "qmxcore/WindowSystem.h"

namespace {

enum class ERefusal {
    kSaveFolderIsAFile,  // a first start: nothing can be made below the data folder
    kFullDisk,           // a returning player: every write fails
};

struct SRefusingFolder {
    const char* name;
    ERefusal refusal;
};

void PrintTo(const SRefusingFolder& folder, std::ostream* out) {
    *out << folder.name;
}

const SRefusingFolder kRefusingFolders[] = {
    {"FirstStartWhereTheFolderCannotBeMade", ERefusal::kSaveFolderIsAFile},
    {"ReturningPlayerWhoNeverChoseOnAFullDisk", ERefusal::kFullDisk},
};

struct SAsked {
    int difficultyShown = 0;  // times the window came up
    int noticeShown = 0;
    bool onWharf = false;
    int difficultyOnWharf = -1;
    int casualHintsOnWharf = -1;
};

class CRefusedFirstScenes : public e2e::ITutorialHands {
public:
    SAsked asked;

    void MoveTo(float x, float y) override { e2e::CScript::MoveToDesign(x, y); }
    void ClickHere() override { mClicker.ClickHere(); }
    void Press() override { e2e::CScript::Input()->PressButton(0); }
    void Release() override { e2e::CScript::Input()->ReleaseButton(0); }

    void Turn() {
        ++mStageTurn;
        const CSaveFailedNotice* notice = mGame ? mGame->GetSaveFailedNotice() : nullptr;
        const bool noticeUp = notice && notice->IsShown();
        const bool difficultyUp = SelectDifficultyMenu && SelectDifficultyMenu->GetVisible();
        asked.noticeShown += noticeUp && !mNoticeWasUp ? 1 : 0;
        asked.difficultyShown += difficultyUp && !mDifficultyWasUp ? 1 : 0;
        mNoticeWasUp = noticeUp;
        mDifficultyWasUp = difficultyUp;
        if (mClicker.Busy()) {
            mClicker.Turn();
            return;
        }
        if (noticeUp) {
            // Read a while, then closed by its button.
            if (++mReading % 40 == 0 && notice->GetButton() != nullptr)
                mClicker.Click(*notice->GetButton());
            return;
        }
        if (ScreenState == kScreenLoading ||
            (ScreenState == kScreenMainMenuAfterLoading && mStageTurn % 8 == 0)) {
            mClicker.ClickHere();
            return;
        }
        switch (mStage) {
            case kPlay:
                if (ScreenState == kScreenMainMenu && MainMenu->GetMenuAlpha() >= 1.0f) {
                    mClicker.Click(*MainMenu->GetChild(L"B_play"));
                    Next(kNameOrStory);
                }
                break;
            case kNameOrStory:
                if (ScreenState == kScreenUserNameFirst && UserNameMenu->GetVisible() &&
                    !UserNameMenu->GetFrame().IsAnimating()) {
                    e2e::CScript::Input()->TypeText(L"Mara");
                    Next(kNameOk);
                } else if (PlayMenu->GetVisible() && !PlayMenu->GetFrame().IsAnimating()) {
                    mClicker.Click(*PlayMenu->GetChild(L"B1"));
                    Next(kFirstScenes);
                }
                break;
            case kNameOk:
                if (mStageTurn == 3) {
                    mClicker.Click(*UserNameMenu->GetChild(L"BOk"));
                    Next(kFirstScenes);
                }
                break;
            case kFirstScenes:
                FirstScenesTurn();
                break;
            case kDone:
                break;
        }
    }

private:
    enum EStage { kPlay, kNameOrStory, kNameOk, kFirstScenes, kDone };

    void Next(EStage stage) {
        mStage = stage;
        mStageTurn = 0;
    }

    void FirstScenesTurn() {
        if (ScreenState != kScreenGame || Logic == nullptr)
            return;
        if (Logic->State == LS_Rolik) {
            if (RolikInterfaceMenu->GetVisible() && ++mRolikTurns == 60)
                mClicker.Click(*RolikInterfaceMenu->GetChild(L"BSkip"));
        } else if (Logic->State == LS_Episod && mTutorial.Turn(*Logic->Episod, *this)) {
            asked.onWharf = true;
            asked.difficultyOnWharf = CurrentUser.Difficulty;
            asked.casualHintsOnWharf = CurrentUser.CasualHints;
            Next(kDone);
            mWindowSys->PostMessageWnd(qmxcore::kWmClose);
        }
    }

    e2e::CClicker mClicker;
    e2e::CTutorialWalk mTutorial;
    EStage mStage = kPlay;
    int mStageTurn = 0;
    int mReading = 0;
    int mRolikTurns = 0;
    bool mNoticeWasUp = false;
    bool mDifficultyWasUp = false;
};

class DifficultyOverARefusingFolder : public ::testing::TestWithParam<SRefusingFolder> {
protected:
    void TearDown() override { platform::SetWriteCallForTests(nullptr); }
};

TEST_P(DifficultyOverARefusingFolder, IsAskedOnceAndHeldForTheRun) {
    apptest::CScratchHome home;
    if (GetParam().refusal == ERefusal::kSaveFolderIsAFile) {
        // The data folder is a file: no save folder can be made, whoever runs the test.
        const std::filesystem::path blocked = home.root / "blocked";
        std::ofstream(blocked) << "not a folder";
        ::setenv("XDG_DATA_HOME", blocked.c_str(), 1);
    } else {
        e2e::PreparePlayer(home.SaveFolder(), 0);
        platform::SetWriteCallForTests([](int, const void*, size_t) -> ssize_t {
            errno = ENOSPC;
            return -1;
        });
    }
    CRefusedFirstScenes player;
    apptest::SDrivenRun run;
    run.guardTurns = 12000;
    run.environment.onTurn = [&](int turn) {
        run.Guard(turn);
        player.Turn();
    };
    EXPECT_EQ(WinMain(run.environment), 0);
    platform::SetWriteCallForTests(nullptr);

    const SAsked& asked = player.asked;
    EXPECT_EQ(asked.noticeShown, 1) << "the failed saves were not told once";
    ASSERT_TRUE(asked.onWharf) << "the first scenes were not played through";
    EXPECT_EQ(asked.difficultyShown, 1);
    // Casual, as answered, though no file holds it.
    EXPECT_EQ(asked.difficultyOnWharf, 1);
    EXPECT_EQ(asked.casualHintsOnWharf, 1);
}

INSTANTIATE_TEST_SUITE_P(Folders, DifficultyOverARefusingFolder,
                         ::testing::ValuesIn(kRefusingFolders),
                         [](const ::testing::TestParamInfo<SRefusingFolder>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
