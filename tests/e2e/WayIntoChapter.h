#pragma once
// The way every chapter script starts: a prepared player, then from the first logo through the
// menus and the intro cut-scene into the chapter, through its first scenes onto the wharf, and
// the harbour master's greeting there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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
#include "WalkTheTutorial.h"
#include "game/App/AppHarness.h"
#include "qmxcore/WindowSystem.h"

namespace e2e {

// The player "Tess" in the save folder's profiles and named in its game.ini, so the game
// starts with her and asks for no name.
inline void PreparePlayer(const std::filesystem::path& saveFolder, int difficulty = 1) {
    SUserInfo tess;
    tess.Name = L"Tess";
    tess.Difficulty = difficulty;
    SaveReturningPlayer(saveFolder, tess);
}

// Plays the way from the first logo into the chapter: each logo clicked, the start screen and
// the intro video clicked away, "B_play" once the menu has faded in, the play menu's main
// story, the cut-scene skipped by its button, the chapter's first scenes played lesson by
// lesson (the difficulty window answered casual when it asks). From then on, on the wharf,
// each turn of the running chapter goes to ChapterTurn, the test's own script, unless a click
// is still under way.
class CWayIntoChapter {
public:
    virtual ~CWayIntoChapter() = default;

    void Turn(int /*turn*/) {
        ++mStageTurn;
        if (mClicker.Busy()) {
            mClicker.Turn();
            return;
        }
        if (ScreenState == kScreenLoading) {
            mClicker.ClickHere();
            return;
        }
        if (ScreenState == kScreenMainMenuAfterLoading) {
            // The start screen waits for a click; another one skips the intro video.
            if (mStageTurn % 8 == 0)
                mClicker.ClickHere();
            return;
        }
        switch (mStage) {
            case kToMenu:
                if (ScreenState == kScreenMainMenu)
                    Next(kToPlayMenu);
                break;
            case kToPlayMenu:
                // The menu fades in over 1.5 s after the intro; a play menu already open (a
                // story's end announces the next) is taken as it is.
                if (mStageTurn == 120) {
                    if (PlayMenu->GetVisible() == 0)
                        mClicker.Click(*MainMenu->GetChild(L"B_play"));
                    Next(kToStory);
                }
                break;
            case kToStory:
                if (PlayMenu->GetVisible() && !PlayMenu->GetFrame().IsAnimating()) {
                    mClicker.Click(*PlayMenu->GetChild(StoryButton()));
                    Next(kInStory);
                } else if (mStageTurn == 300) {
                    Fail("the play menu never opened");
                }
                break;
            case kInStory:
            case kInChapter:
                StoryTurn();
                break;
            case kClosed:
                break;
        }
    }

    // The chapter's script has had a turn (the first scenes are behind).
    bool InChapter() const { return mStage == kInChapter; }
    // The script's work is over: the window closed, or handed on to the next script.
    bool Over() const { return mStage == kClosed; }
    // Whether the script closes the window at its end, or leaves the game running for the
    // next script of a longer run (a failure closes it anyway).
    bool closeAtEnd = true;
    const CTutorialWalk& Tutorial() const { return mTutorial; }
    CTutorialWalk& Tutorial() { return mTutorial; }
    // Turns the cut-scene was seen, and whether its skip button was clicked.
    int RolikTurns() const { return mRolikTurns; }
    bool SkipClicked() const { return mSkipClicked; }

protected:
    virtual void ChapterTurn(CBaseEpisod& episod) = 0;
    // The play menu's button that starts the story: the main story unless a script says.
    virtual const wchar_t* StoryButton() const { return L"B1"; }
    // Each turn after "B1" that no click takes, before the way looks at the story: for a
    // script that records the story's start or sees it end.
    virtual void OnStoryTurn() {}

    // The script's end: the window closed, unless a longer run goes on.
    void Close() {
        mStage = kClosed;
        if (closeAtEnd)
            mWindowSys->PostMessageWnd(qmxcore::kWmClose);
    }
    void Fail(const char* what) {
        ADD_FAILURE() << what;
        Stop();
    }
    // One turn of the harbour master's greeting on the wharf: true once it is over and the wharf
    // takes clicks, `turn` turns into it; the run fails if it never ends.
    bool GreetedOnWharf(int turn, bool& greeted);
    // True once `scene` is on screen and takes clicks, `turn` turns into the wait; the run fails
    // with `never` if it does not come.
    bool Reached(const std::wstring& scene, int turn, const char* never) {
        if (IdleIn(scene))
            return true;
        if (turn == 1200)
            Fail(never);
        return false;
    }

    CClicker mClicker;

private:
    enum EStage { kToMenu, kToPlayMenu, kToStory, kInStory, kInChapter, kClosed };

    void Next(EStage stage) {
        mStage = stage;
        mStageTurn = 0;
    }
    // A failed run ends with the window, whatever comes after.
    void Stop() {
        mStage = kClosed;
        mWindowSys->PostMessageWnd(qmxcore::kWmClose);
    }
    void StoryTurn() {
        OnStoryTurn();
        if (ScreenState != kScreenGame || Logic == nullptr) {
            if (mStage == kInStory && mStageTurn == 3000)
                Fail("the story never started");
            return;
        }
        if (Logic->State == LS_Rolik && Logic->Rolik != nullptr) {
            // The cut-scene skipped by its button once it shows.
            if (++mRolikTurns == 60) {
                mClicker.Click(*RolikInterfaceMenu->GetChild(L"BSkip"));
                mSkipClicked = true;
            }
        } else if (Logic->State == LS_Episod && Logic->Episod != nullptr) {
            if (mStage == kInStory && !mTutorial.Turn(*Logic->Episod, mHands)) {
                if (mTutorial.failed)
                    Stop();
                return;
            }
            mStage = kInChapter;
            ChapterTurn(*Logic->Episod);
        }
    }

    // The way's clicks for the first scenes.
    class CHands : public ITutorialHands {
    public:
        explicit CHands(CClicker& clicker) : mClicker(clicker) {}
        void MoveTo(float x, float y) override { CScript::MoveToDesign(x, y); }
        void ClickHere() override { mClicker.ClickHere(); }
        void Press() override { CScript::Input()->PressButton(0); }
        void Release() override { CScript::Input()->ReleaseButton(0); }

    private:
        CClicker& mClicker;
    };

    CHands mHands{mClicker};
    CTutorialWalk mTutorial;
    EStage mStage = kToMenu;
    int mStageTurn = 0;
    int mRolikTurns = 0;
    bool mSkipClicked = false;
};

// A chapter script that goes through steps of its own: Next starts one, and the script counts
// the turns in it.
template <class EChapter, class TScript = CWayIntoChapter>
class CChapterSteps : public TScript {
protected:
    using TScript::TScript;

    void Next(EChapter chapter) {
        mChapter = chapter;
        mChapterTurn = 0;
    }

    EChapter mChapter{};
    int mChapterTurn = 0;
};

// Down to the panel's edge below one of its buttons: the panel slides up with it, and a click
// on the button can follow once it has.
inline void MoveBelowPanelButton(const wchar_t* button) {
    const qmxmath::Rect2 r = GamePanel->GetChild(button)->GetRectRender2D(1, 1);
    CScript::MoveToCentred((r.x0 + r.x1) * 0.5f, -470.0f);
}

// One turn of the harbour master's greeting: while its dialog is on, a click in the middle of
// the screen every 20 turns. True once the greeting was seen and is over, `turn` turns into it.
inline bool GreetingOver(CClicker& clicker, int turn, bool& greeted) {
    if (GamePanel->GetMode() == GPM_DIALOG) {
        greeted = true;
        if (turn % 20 == 0) {
            CScript::MoveToDesign(640.0f, 480.0f);
            clicker.ClickHere();
        }
        return false;
    }
    return greeted;
}

inline bool CWayIntoChapter::GreetedOnWharf(int turn, bool& greeted) {
    if (GreetingOver(mClicker, turn, greeted) && turn > 30 && IdleIn(L"Back_Wharf.xml"))
        return true;
    if (turn == 600)
        Fail("the greeting never ended");
    return false;
}

// Where nothing is watched (a mini-game's skip recharging), the turn's frame takes the
// longest step the game allows (0.05 s) rather than a 60th of a second.
inline void TakeTheLongestStep(apptest::SDrivenRun& run) {
    run.clock.Advance(0.05 - 1.0 / 60.0);
}

// Runs the game with the player's script taking each turn, until the window closes (or the
// guard gives up); WinMain's result. A script that waits for a skip says so, and those turns
// take the longest step.
template <class TPlayer>
int PlayUntilClosed(TPlayer& player) {
    apptest::SDrivenRun run;
    // The first scenes and the whole chapter's walk, the storm's skip waiting for its recharge
    // among it, and the hint followed at its end.
    run.guardTurns = 60000;
    run.environment.onTurn = [&](int turn) {
        run.Guard(turn);
        player.Turn(turn);
        if constexpr (requires { player.WaitingForSkip(); }) {
            if (player.WaitingForSkip())
                TakeTheLongestStep(run);
        }
    };
    return WinMain(run.environment);
}

}  // namespace e2e
