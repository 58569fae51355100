// Rounds of leaving to the main menu and playing on, on the null backends, the player's way:
// on the wharf the panel's "BMenu", the pause menu's "Main menu", "B_play" and the play
// menu's main story, back onto the wharf. Each round lets the wharf go and loads it again;
// what the first round left alive (the menu's own things among it) is all that any later
// round leaves: the engine's counts of live resources come back to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppGlobals.h"
#include "EngineGlobals.h"
#include "Game.h"
#include "Interface/EscMenu.h"
#include "Interface/GamePanel.h"
#include "Interface/MainMenu.h"
#include "Interface/PlayMenu.h"
#include "Interface/RolikInterfaceMenu.h"
#include "Logic/Logic.h"
#include "PlayerScript.h"
#include "WayIntoChapter.h"
#include "game/App/AppHarness.h"
#include "support/LiveResources.h"

namespace {

const std::wstring kWharf = L"Back_Wharf.xml";
// The counts on the first arrival, then after each round.
constexpr int kCounts = 5;

class CRounds {
public:
    CRounds() { mWay.closeAtEnd = false; }

    void Turn(int turn) {
        ++mStageTurn;
        if (mStage == kWay) {
            mWay.Turn(turn);
            if (mWay.Over())
                Next(kOnWharf);
            return;
        }
        if (mClicker.Busy()) {
            mClicker.Turn();
            return;
        }
        if (mStageTurn == 3000) {
            ADD_FAILURE() << "round " << counts.size() << " stuck at stage " << mStage;
            mWindowSys->PostMessageWnd(qmxcore::kWmClose);
            Next(kDone);
            return;
        }
        switch (mStage) {
            case kOnWharf:
                // A settled second on the wharf, then the counts of this round.
                if (!SettledOnWharf())
                    break;
                if (++mSettled == 60) {
                    counts.push_back(livetest::CountLiveResources());
                    if (static_cast<int>(counts.size()) == kCounts) {
                        mWindowSys->PostMessageWnd(qmxcore::kWmClose);
                        Next(kDone);
                        break;
                    }
                    e2e::MoveBelowPanelButton(L"BMenu");
                } else if (mSettled == 90) {
                    mClicker.Click(*GamePanel->GetChild(L"BMenu"));
                    Next(kPause);
                }
                break;
            case kPause:
                if (ScreenState == kScreenPause && !EscMenu->GetFrame().IsAnimating()) {
                    mClicker.Click(*EscMenu->GetChild(L"BExit"));
                    Next(kMenu);
                }
                break;
            case kMenu:
                if (ScreenState == kScreenMainMenu && MainMenu->GetMenuAlpha() >= 1.0f &&
                    mStageTurn > 30) {
                    mClicker.Click(*MainMenu->GetChild(L"B_play"));
                    Next(kPlayMenu);
                }
                break;
            case kPlayMenu:
                if (PlayMenu->GetVisible() && !PlayMenu->GetFrame().IsAnimating()) {
                    mClicker.Click(*PlayMenu->GetChild(L"B1"));
                    Next(kOnWharf);
                }
                break;
            case kWay:
            case kDone:
                break;
        }
    }

    std::vector<livetest::SLiveResources> counts;

private:
    enum EStage { kWay, kOnWharf, kPause, kMenu, kPlayMenu, kDone };

    class CWay : public e2e::CWayIntoChapter {
    private:
        void ChapterTurn(CBaseEpisod&) override {
            if (GreetedOnWharf(++mTurn, mGreeted))
                Close();
        }
        int mTurn = 0;
        bool mGreeted = false;
    };

    void Next(EStage stage) {
        mStage = stage;
        mStageTurn = 0;
        mSettled = 0;
    }
    // The wharf takes clicks; a cut-scene on the way back is skipped, a dialog clicked away.
    bool SettledOnWharf() {
        if (ScreenState != kScreenGame || Logic == nullptr)
            return false;
        if (Logic->State == LS_Rolik) {
            if (RolikInterfaceMenu->GetVisible() && mStageTurn % 60 == 0)
                mClicker.Click(*RolikInterfaceMenu->GetChild(L"BSkip"));
            return false;
        }
        if (Logic->State != LS_Episod)
            return false;
        if (GamePanel->GetMode() == GPM_DIALOG) {
            if (mStageTurn % 20 == 0) {
                e2e::CScript::MoveToDesign(640.0f, 480.0f);
                mClicker.ClickHere();
            }
            return false;
        }
        return e2e::IdleIn(kWharf);
    }

    CWay mWay;
    e2e::CClicker mClicker;
    EStage mStage = kWay;
    int mStageTurn = 0;
    int mSettled = 0;
};

TEST(MenuRounds, LeavingToTheMenuAndPlayingOnKeepsNothingOfTheRound) {
    apptest::CScratchHome home;
    e2e::PreparePlayer(home.SaveFolder());
    CRounds rounds;
    EXPECT_EQ(e2e::PlayUntilClosed(rounds), 0);
    ASSERT_EQ(static_cast<int>(rounds.counts.size()), kCounts);
    for (size_t round = 2; round < rounds.counts.size(); ++round) {
        EXPECT_EQ(rounds.counts[round], rounds.counts[1]) << "after round " << round;
    }
}

}  // namespace
