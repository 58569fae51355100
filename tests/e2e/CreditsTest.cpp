// The credits the player's way on the null backends: a prepared player, the logos and the
// start screen clicked away, "B_options" in the main menu, "Credits" in the options, the
// first page read, "BPlus" to the logo page, OK, and the main menu again; then the window
// is closed. Each turn the script looks at the screen and moves, presses or releases the
// scripted mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AppGlobals.h"
#include "EngineGlobals.h"
#include "Game.h"
#include "GameApp.h"
#include "Interface/CreditsMenu.h"
#include "Interface/MainMenu.h"
#include "Interface/OptionsMenu.h"
#include "PlayerScript.h"
#include "WayIntoChapter.h"
#include "game/App/AppHarness.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/TextRenderer.h"
#include "qmxcore/WideText.h"
#include "qmxcore/WindowSystem.h"

namespace {

struct SSeen {
    // A screen is added only when it differs from the last one, so a screen visited twice appears
    // twice, while a long stay counts once.
    std::vector<int> screens;
    // The -1 here and in the page fields means the script never got that far, which keeps it apart
    // from page 0, a real answer.
    int returnState = -1;
    int firstPage = -1;
    std::vector<std::wstring> firstPageTexts;
    int pageAfterPlus = -1;
    bool logoAfterPlus = false;
    bool backInMenu = false;
};

class CCreditsPlayer {
public:
    SSeen seen;

    void Turn(int /*turn*/) {
        // Recorded before any early return below, so a change that happens during a click or after
        // the close request is still noted.
        if (seen.screens.empty() || seen.screens.back() != ScreenState) {
            seen.screens.push_back(ScreenState);
        }
        // Turns spent inside the clicker count too; stage kOk relies on this when it waits for
        // turn 3.
        ++mStageTurn;
        if (mClicker.Busy()) {
            mClicker.Turn();
            return;
        }
        // A closed script is exempt, so a stall is reported once and the close message is not
        // posted again on each later turn.
        if (mStageTurn > 3000 && mStage != kClosed) {
            ADD_FAILURE() << "stuck at stage " << mStage << " on screen " << ScreenState;
            Close();
            return;
        }
        // The startup screens are handled ahead of the switch, so the stage stays kOptions until
        // the main menu is up.
        if (ScreenState == kScreenLoading) {
            mClicker.ClickHere();
            return;
        }
        if (ScreenState == kScreenMainMenuAfterLoading) {
            // The start screen waits for a click; another one skips the intro video.
            if (mStageTurn % 8 == 0) {
                mClicker.ClickHere();
            }
            return;
        }
        switch (mStage) {
            case kOptions:
                if (MenuShown()) {
                    mClicker.Click(*MainMenu->GetChild(L"B_options"));
                    Next(kCredits);
                }
                break;
            case kCredits:
                if (ScreenState == kScreenOptions && !OptionsMenu->GetFrame().IsAnimating()) {
                    mClicker.Click(*OptionsMenu->GetChild(L"BCredits"));
                    Next(kFirstPage);
                }
                break;
            case kFirstPage:
                if (ScreenState == kScreenCredits && !CreditsMenu->GetFrame().IsAnimating()) {
                    // The stage clock doubles as a flag. If the page is ready on turn 40,
                    // recording starts and the clock jumps to 1000; the next turn counts 1001,
                    // falls through and reads what was drawn in between. About 2000 turns then
                    // remain before the stall check.
                    if (mStageTurn < 1000) {
                        // One more frame to record what the page draws.
                        mRenderSys->GetTextRenderer().SetRecording(true);
                        mRenderSys->GetTextRenderer().ClearRecord();
                        mStageTurn = 1000;
                        break;
                    }
                    for (const qmxcore::STextDraw& draw :
                         mRenderSys->GetTextRenderer().GetRecord()) {
                        seen.firstPageTexts.push_back(draw.text);
                    }
                    mRenderSys->GetTextRenderer().SetRecording(false);
                    // Both values are read before the click on "BPlus", so they describe the
                    // credits as they opened.
                    seen.returnState = ReturnState;
                    seen.firstPage = CreditsMenu->GetCurrentPage();
                    mClicker.Click(*CreditsMenu->GetChild(L"BPlus"));
                    Next(kOk);
                }
                break;
            case kOk:
                // Next() zeroed the clock when "BPlus" was clicked, so turns 1 and 2 are left for
                // the clicker to finish, and the page is read on turn 3.
                if (mStageTurn == 3) {
                    seen.pageAfterPlus = CreditsMenu->GetCurrentPage();
                    seen.logoAfterPlus = CreditsMenu->GetChild(L"PLogo")->GetVisible() != 0;
                    mClicker.Click(*CreditsMenu->GetChild(L"BOk"));
                    Next(kBackInMenu);
                }
                break;
            case kBackInMenu:
                if (MenuShown()) {
                    seen.backInMenu = true;
                    Close();
                }
                break;
            case kClosed:
                break;
        }
    }

private:
    enum EStage { kOptions, kCredits, kFirstPage, kOk, kBackInMenu, kClosed };

    static bool MenuShown() {
        return ScreenState == kScreenMainMenu && MainMenu->GetMenuAlpha() >= 1.0f;
    }
    void Next(EStage stage) {
        mStage = stage;
        mStageTurn = 0;
    }
    void Close() {
        // Set before the message is posted, so the turns that still come only record screens,
        // among them the final kScreenQuit.
        mStage = kClosed;
        mWindowSys->PostMessageWnd(qmxcore::kWmClose);
    }

    e2e::CClicker mClicker;
    EStage mStage = kOptions;
    int mStageTurn = 0;
};

// Matches a whole drawn string, not a part of one.
bool Has(const std::vector<std::wstring>& texts, const std::wstring& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(Credits, FromTheOptionsThroughTwoPagesAndBackToTheMainMenu) {
    apptest::CScratchHome home;
    e2e::PreparePlayer(home.SaveFolder());
    CCreditsPlayer player;
    EXPECT_EQ(e2e::PlayUntilClosed(player), 0);
    const SSeen& seen = player.seen;

    // The main menu follows the credits directly: OK does not pass through the options again, in
    // line with the return state checked below.
    EXPECT_EQ(seen.screens,
              (std::vector<int>{kScreenLoading, kScreenMainMenuAfterLoading, kScreenMainMenu,
                                kScreenOptions, kScreenCredits, kScreenMainMenu, kScreenQuit}));
    EXPECT_EQ(seen.returnState, kScreenMainMenu);
    EXPECT_EQ(seen.firstPage, 0);
    for (const wchar_t* text :
         {L"Credits", L"Lantern Wharf demo", L"Programming", L"Designed by the demo team"}) {
        EXPECT_TRUE(Has(seen.firstPageTexts, text)) << qmxcore::ToUtf8(text);
    }
    EXPECT_EQ(seen.pageAfterPlus, 1);
    EXPECT_TRUE(seen.logoAfterPlus);
    EXPECT_TRUE(seen.backInMenu) << "OK leads back to the main menu";
}

}  // namespace
