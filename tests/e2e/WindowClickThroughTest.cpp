// A click that opens or closes a window stays with the window: on the wharf the panel's map
// button (standing above the panel's corner, over the quay) opens the map and its X closes
// it, each over a spot of the wharf that answers a click with a top text, and the wharf shows
// none. So with the pause menu: its buttons, Esc, a double click and a press held while it
// slides away leave the wharf under it untouched, though the same spot answers a click once
// the menu is gone.
#include <gtest/gtest.h>

#include <string>

#include "AppGlobals.h"
#include "EngineGlobals.h"
#include "Interface/EscMenu.h"
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Interface/Map.h"
#include "Interface/OptionsMenu.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "PlayerScript.h"
#include "WayIntoChapter.h"
#include "game/App/AppHarness.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/DialogManager.h"

namespace {

// A spot of the demo's map with nothing on it.
constexpr e2e::SDesignPoint kEmptyMapSea{900.0f, 650.0f};
// How long the wharf is watched after a window closed.
constexpr int kWatchTurns = 90;

struct SSeen {
    bool mapClosed = false;
    std::wstring behindMap;
    std::wstring afterMap;
};

// The top text the wharf shows, if any.
std::wstring TopText() {
    if (GamePanelDialogs == nullptr || GamePanelDialogs->GetCurrentDialog() != L"tips2_gp")
        return L"";
    return GamePanelDialogs->GetCurrentText();
}

enum EChapter { kGreeting, kToPanel, kMapButton, kMapOpens, kMapHint, kMapClosing, kDone };

class CClosingPlayer : public e2e::CChapterSteps<EChapter> {
public:
    SSeen seen;

private:
    void ChapterTurn(CBaseEpisod& episod) override {
        ++mChapterTurn;
        // Any top text from the press that opened a window, while it is up or once it is gone.
        if (mChapter >= kMapOpens && seen.behindMap.empty())
            seen.behindMap = TopText();
        switch (mChapter) {
            case kGreeting:
                if (GreetedOnWharf(mChapterTurn, mGreeted))
                    Next(kToPanel);
                break;
            case kToPanel:
                // The greeting's last click may have met the bare quay: its text goes first.
                if (TopText().empty() && !mClicker.Busy())
                    Next(kMapButton);
                else if (mChapterTurn == 1200)
                    Fail("the wharf's top text never went");
                break;
            case kMapButton:
                // Straight onto the button, as a player goes, the panel still down.
                if (mChapterTurn == 10) {
                    mClicker.Click(*GamePanel->GetChild(L"BMap"));
                    Next(kMapOpens);
                }
                break;
            case kMapOpens:
                if (episod.Mode == EM_Map)
                    Next(kMapHint);
                else if (mChapterTurn == 300)
                    Fail("the map never opened");
                break;
            case kMapHint:
                // The first map's hint is taken away by a click on its empty sea; then the X.
                if (HintMenu->IsShown() != 0) {
                    if (mChapterTurn % 30 == 0)
                        e2e::ClickAt(mClicker, kEmptyMapSea);
                } else if (mChapterTurn > 30 && episod.Mode == EM_Map) {
                    mClicker.Click(*Map->GetChild(L"BClose"));
                    Next(kMapClosing);
                } else if (mChapterTurn == 600) {
                    Fail("the map's hint never went");
                }
                break;
            case kMapClosing:
                if (Watched(L"Back_Wharf.xml", seen.afterMap, seen.mapClosed)) {
                    Next(kDone);
                    Close();
                }
                break;
            case kDone:
                break;
        }
    }

    // Watches the wharf for a while once it takes clicks again, keeping any top text it shows;
    // true when the watch is over.
    bool Watched(const std::wstring& scene, std::wstring& text, bool& closed) {
        if (!closed) {
            closed = Reached(scene, mChapterTurn, "the window never gave the scene back");
            mWatch = 0;
            if (!closed)
                return false;
        }
        if (text.empty())
            text = TopText();
        return ++mWatch >= kWatchTurns;
    }

    bool mGreeted = false;
    int mWatch = 0;
};

TEST(WindowClickThrough, OpeningAndClosingTheMapClicksNothingInTheSceneBelow) {
    apptest::CScratchHome home;
    e2e::PreparePlayer(home.SaveFolder());
    CClosingPlayer player;
    EXPECT_EQ(e2e::PlayUntilClosed(player), 0);
    const SSeen& seen = player.seen;

    EXPECT_TRUE(seen.mapClosed);
    EXPECT_EQ(seen.behindMap, L"") << "the map's button clicked the wharf below";
    EXPECT_EQ(seen.afterMap, L"") << "the map's X clicked the wharf below";
}

}  // namespace

namespace {

// How the player leaves the pause menu for the wharf.
enum class ELeave {
    kContinue,       // a click on "Continue"
    kContinueTwice,  // a double click there, the second while the menu slides away
    kContinueHeld,   // "Continue" clicked, then pressed again and held until the wharf is back
    kEscape,         // Esc, the pointer resting over "Continue"
    kOptionsFirst,   // "Options", the options' "Cancel" back to the menu, then "Continue"
};

struct SPauseSeen {
    bool paused = false;
    bool resumed = false;
    bool throughOptions = false;
    // Any top text, scene change or item taken on the wharf once the menu was asked to close.
    std::wstring text;
    std::wstring scene;
    // The same spot clicked on the wharf with no menu up answers.
    std::wstring control;
};

enum EPause {
    kPGreeting,
    kPToPanel,
    kPMenuButton,
    kPPaused,
    kPClosing,
    kPWatch,
    kPControl,
    kPDone
};

class CPausingPlayer : public e2e::CChapterSteps<EPause> {
public:
    explicit CPausingPlayer(ELeave leave) : mLeave(leave) {}
    SPauseSeen seen;

private:
    void ChapterTurn(CBaseEpisod& episod) override {
        ++mChapterTurn;
        if (mChapter >= kPClosing && mChapter <= kPWatch) {
            if (seen.text.empty())
                seen.text = TopText();
            if (CBaseBack* back = episod.GetCurrentBack();
                back != nullptr && back->GetName() != L"Back_Wharf.xml" && seen.scene.empty())
                seen.scene = back->GetName();
        }
        switch (mChapter) {
            case kPGreeting:
                if (GreetedOnWharf(mChapterTurn, mGreeted))
                    Next(kPToPanel);
                break;
            case kPToPanel:
                if (TopText().empty() && !mClicker.Busy()) {
                    e2e::MoveBelowPanelButton(L"BMenu");
                    Next(kPMenuButton);
                } else if (mChapterTurn == 1200) {
                    Fail("the wharf's top text never went");
                }
                break;
            case kPMenuButton:
                if (mChapterTurn == 60) {
                    mClicker.Click(*GamePanel->GetChild(L"BMenu"));
                    Next(kPPaused);
                }
                break;
            case kPPaused:
                // Driven from PauseTurn while the pause screen is up.
                if (mChapterTurn == 600)
                    Fail("the pause menu never opened");
                break;
            case kPClosing:
                if (ScreenState == kScreenGame && e2e::IdleIn(L"Back_Wharf.xml")) {
                    seen.resumed = true;
                    Next(kPWatch);
                } else if (mChapterTurn == 600) {
                    Fail("the wharf never came back");
                }
                break;
            case kPWatch:
                if (mLeave == ELeave::kContinueHeld && mChapterTurn == 30)
                    e2e::CScript::Input()->ReleaseButton(0);
                if (mChapterTurn == 90) {
                    // Whatever the menu left is gone by now; then the same spot, no menu up.
                    Next(kPControl);
                    e2e::CScript::MoveToDesign(mSpot.x, mSpot.y);
                    mClicker.ClickHere();
                }
                break;
            case kPControl:
                if (seen.control.empty())
                    seen.control = TopText();
                if (!seen.control.empty() || mChapterTurn == 120) {
                    Next(kPDone);
                    Close();
                }
                break;
            case kPDone:
                break;
        }
    }

public:
    // The chapter's script gets no turns while the pause screen is up: the hands go on here.
    void Turn(int turn) {
        if (ScreenState == kScreenOptions && !mClicker.Busy() && mChapter == kPPaused &&
            !OptionsMenu->GetFrame().IsAnimating() && !mOptionsLeft) {
            mClicker.Click(*OptionsMenu->GetChild(L"BCancel"));
            mOptionsLeft = true;
            seen.throughOptions = true;
        }
        if (ScreenState == kScreenPause && !mClicker.Busy()) {
            PauseTurn();
            ClosingTurn();
        }
        e2e::CChapterSteps<EPause>::Turn(turn);
    }

private:
    void PauseTurn() {
        if (mChapter != kPPaused || EscMenu->GetFrame().IsAnimating())
            return;
        seen.paused = true;
        if (mLeave == ELeave::kOptionsFirst && !mOptionsOpened) {
            mClicker.Click(*EscMenu->GetChild(L"BOptions"));
            mOptionsOpened = true;
            return;
        }
        const qmxmath::Rect2 r = EscMenu->GetChild(L"BContinue")->GetRectRender2D(1, 1);
        mSpot = {(r.x0 + r.x1) * 0.5f + mRenderSys->Get2DWidth() * 0.5f,
                 mRenderSys->Get2DHeight() * 0.5f - (r.y0 + r.y1) * 0.5f};
        e2e::CScript::MoveToDesign(mSpot.x, mSpot.y);
        if (mLeave == ELeave::kEscape) {
            e2e::CScript::Input()->PressKey(qmxcore::kVkEscape);
            mEscDown = true;
        } else {
            mClicker.ClickHere();
        }
        Next(kPClosing);
        mClosingTurns = -1;
    }
    // Turns after the menu was asked to close, while it slides away.
    void ClosingTurn() {
        if (mChapter != kPClosing)
            return;
        ++mClosingTurns;
        if (mEscDown && mClosingTurns == 2) {
            e2e::CScript::Input()->ReleaseKey(qmxcore::kVkEscape);
            mEscDown = false;
        }
        if (mLeave == ELeave::kContinueTwice && mClosingTurns == 4)
            mClicker.ClickHere();
        if (mLeave == ELeave::kContinueHeld && mClosingTurns == 4)
            e2e::CScript::Input()->PressButton(0);
    }

    ELeave mLeave;
    e2e::SDesignPoint mSpot{};
    bool mGreeted = false;
    bool mEscDown = false;
    bool mOptionsOpened = false;
    bool mOptionsLeft = false;
    int mClosingTurns = 0;
};

TEST(WindowClickThrough, ThePauseMenusClicksStayWithTheMenu) {
    struct SCase {
        ELeave leave;
        const char* name;
    };
    for (const SCase& c : {SCase{ELeave::kContinue, "Continue clicked"},
                           SCase{ELeave::kContinueTwice, "Continue double-clicked"},
                           SCase{ELeave::kContinueHeld, "a press held past the menu"},
                           SCase{ELeave::kEscape, "Esc over Continue"},
                           SCase{ELeave::kOptionsFirst, "the options first"}}) {
        SCOPED_TRACE(c.name);
        apptest::CScratchHome home;
        e2e::PreparePlayer(home.SaveFolder());
        CPausingPlayer player(c.leave);
        EXPECT_EQ(e2e::PlayUntilClosed(player), 0);
        const SPauseSeen& seen = player.seen;
        EXPECT_TRUE(seen.paused);
        EXPECT_TRUE(seen.resumed);
        EXPECT_EQ(seen.throughOptions, c.leave == ELeave::kOptionsFirst);
        EXPECT_NE(seen.control, L"") << "the spot under Continue answers no click on the wharf";
        EXPECT_EQ(seen.text, L"") << "the pause menu's input reached the wharf";
        EXPECT_EQ(seen.scene, L"") << "the pause menu's input took the player off the wharf";
    }
}

}  // namespace
