// The wharf as a player first walks onto it, on the null backends: a prepared player, the
// logos clicked away, the start screen clicked, "B_play", the main story, the intro
// cut-scene skipped by its button. On the wharf the gulls and waves play, the beginning
// has opened the net shed and spent the wharf's beginning counter, and closing the window
// stores the spent counter in the profile, so the next visit skips the beginning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppGlobals.h"
#include "EngineGlobals.h"
#include "Game.h"
#include "GameApp.h"
#include "IniFile.h"
#include "Interface/GamePanel.h"
#include "Interface/MainMenu.h"
#include "Interface/PlayMenu.h"
#include "Interface/RolikInterfaceMenu.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "Player/SUserInfo.h"
#include "Player/UserList.h"
#include "PlayerScript.h"
#include "game/App/AppHarness.h"
#include "qmxgame/GameCore.h"
#include "qmxsound/SoundSystem.h"

namespace {

const std::wstring kWharf = L"Back_Wharf.xml";

struct SSeen {
    bool onWharf = false;
    bool gulls = false;
    int netShed = -1;
    int begLeft = -1;
};

class CWalker {
public:
    void Turn(int turn) {
        if (mClicker.Busy()) {
            mClicker.Turn();
            return;
        }
        if (ScreenState == kScreenLoading) {
            mClicker.ClickHere();
            return;
        }
        if (ScreenState == kScreenMainMenuAfterLoading) {
            if (turn % 8 == 0)
                mClicker.ClickHere();
            return;
        }
        ++mStageTurn;
        if (mStage == 0 && ScreenState == kScreenMainMenu) {
            // The menu fades in over 1.5 s after the intro.
            if (mStageTurn >= 120) {
                mClicker.Click(*MainMenu->GetChild(L"B_play"));
                Next(1);
            }
        } else if (mStage == 1) {
            if (PlayMenu->GetVisible() && !PlayMenu->GetFrame().IsAnimating()) {
                mClicker.Click(*PlayMenu->GetChild(L"B1"));
                Next(2);
            } else if (mStageTurn == 300) {
                ADD_FAILURE() << "the play menu never opened";
                Close();
            }
        } else if (mStage == 2) {
            InStory();
        }
    }

    SSeen seen;

private:
    void Next(int stage) {
        mStage = stage;
        mStageTurn = 0;
    }
    void Close() {
        mStage = 3;
        mWindowSys->PostMessageWnd(qmxcore::kWmClose);
    }
    void InStory() {
        if (ScreenState != kScreenGame || Logic == nullptr) {
            if (mStageTurn == 3000) {
                ADD_FAILURE() << "the story never started";
                Close();
            }
            return;
        }
        if (Logic->State == LS_Rolik && Logic->Rolik != nullptr) {
            // The cut-scene skipped by its button once it shows.
            if (++mRolikTurns == 60)
                mClicker.Click(*RolikInterfaceMenu->GetChild(L"BSkip"));
            return;
        }
        if (Logic->State != LS_Episod || Logic->Episod == nullptr)
            return;
        CBaseBack* back = Logic->Episod->GetCurrentBack();
        if (back == nullptr || back->GetName() != kWharf || Logic->Episod->Mode != EM_Level) {
            if (mStageTurn == 3000) {
                ADD_FAILURE() << "the wharf was never entered";
                Close();
            }
            return;
        }
        // A second on the wharf, then the player closes the window.
        if (++mWharfTurns < 60)
            return;
        seen.onWharf = true;
        seen.gulls = mGameCore->GetSoundSystem()->IsPlaying(L"1_gulls_and_waves");
        SLogicSaveInfo& store = CurrentUser.LogicSaveInfo;
        seen.netShed = store.GetSimpleState(L"region", L"Region_NetShed.xml");
        const auto task = store.SadanieInfos.find(kWharf);
        seen.begLeft = task == store.SadanieInfos.end() ? -1 : task->second.Beg;
        Close();
    }

    e2e::CClicker mClicker;
    int mStage = 0;
    int mStageTurn = 0;
    int mRolikTurns = 0;
    int mWharfTurns = 0;
};

TEST(WharfEntry, TheFirstVisitPlaysTheGullsOpensTheShedAndStoresItsBeginningSpent) {
    apptest::CScratchHome home;
    {
        e2e::CSaveFolder folder(home.SaveFolder());
        CUserList list;
        list.SetSaveFolder(folder.mFolder);
        SUserInfo tess;
        tess.Name = L"Tess";
        list.AddOrReplace(tess);
        CIniFile().WriteString(L"Game", L"PlayerName", L"Tess");
    }
    apptest::SDrivenRun run;
    run.guardTurns = 20000;
    CWalker walker;
    run.environment.onTurn = [&](int turn) {
        run.Guard(turn);
        walker.Turn(turn);
    };
    EXPECT_EQ(WinMain(run.environment), 0);

    EXPECT_TRUE(walker.seen.onWharf);
    EXPECT_TRUE(walker.seen.gulls);
    EXPECT_EQ(walker.seen.netShed, 1);
    EXPECT_EQ(walker.seen.begLeft, 0);
    e2e::CSaveFolder folder(home.SaveFolder());
    const SUserInfo stored = folder.Player(L"Tess");
    const auto task = stored.LogicSaveInfo.SadanieInfos.find(kWharf);
    ASSERT_NE(task, stored.LogicSaveInfo.SadanieInfos.end());
    EXPECT_EQ(task->second.Beg, 0);
    EXPECT_EQ(stored.LogicSaveInfo.GetSimpleState(L"region", L"Region_NetShed.xml"), 1);
}

}  // namespace
