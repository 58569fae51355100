// The difficulty choice, the play menu with its warning, and the end-of-story notices, on
// their demo files, reading and writing the current player's record.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Interface/BeyondMenu.h"
#include "Interface/BonusDisableMenu.h"
#include "Interface/GamePanel.h"
#include "Interface/PlayMenu.h"
#include "Interface/SelectDifficulty.h"
#include "Interface/WarningMenu.h"
#include "Interface/WinMenu.h"
#include "MenuWindowHarness.h"
#include "ParticleEngine/ParticleEffect.h"
#include "ParticleEngine/ParticleStateManager.h"

namespace {

using interface_test::MenuWindowTest;

// The difficulty window is tested together with a real game panel, because a choice also changes
// the panel's recharge times. Both are reached through global pointers, which the destructor
// clears before the windows are destroyed.
class DifficultyTest : public MenuWindowTest {
protected:
    DifficultyTest() {
        Load(panel, L"Data\\Interface\\GamePanel.xml");
        Load(difficulty, L"Data\\Interface\\SelectDifficultyMenu.xml");
        GamePanel = &panel;
        SelectDifficultyMenu = &difficulty;
        ScreenState = RequestedState = kScreenGame;
    }
    ~DifficultyTest() override {
        GamePanel = nullptr;
        SelectDifficultyMenu = nullptr;
    }

    CGamePanel panel{&engine.core, nullptr};
    CSelectDifficultyMenu difficulty{&engine.core, nullptr};
};

// The choice takes effect on the click itself. The player's record and the panel are checked while
// the window is still closing, and only then is the closing played to its end.
TEST_F(DifficultyTest, ChoiceSetsThePlayAndTheRechargeBeforeTheWindowCloses) {
    struct SCase {
        const wchar_t* button;
        int difficulty;
        int casualHints;
    } const cases[] = {
        {L"BCasual", 1, 1},
        {L"BExpert", 2, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(qmxcore::ToUtf8(c.button));
        CurrentUser.Difficulty = 0;
        // Neither case expects 5, so both the 1 of BCasual and the 0 of BExpert must really be
        // written. The difficulty of 0 above serves the same way.
        CurrentUser.CasualHints = 5;
        panel.SetCallRecording(true);
        difficulty.Show();
        ASSERT_NE(difficulty.GetFrame().GetDimming(), nullptr);
        Settle(difficulty);
        Click(difficulty, c.button);
        EXPECT_TRUE(difficulty.GetFrame().IsAnimating()) << "still closing";
        EXPECT_EQ(CurrentUser.Difficulty, c.difficulty);
        EXPECT_EQ(CurrentUser.CasualHints, c.casualHints);
        const auto& calls = panel.GetRecordedCalls();
        // The recorded call shows that the panel was told, and the times below show what it made
        // of it: 30 and 90 for casual, 60 and 120 for expert.
        EXPECT_NE(std::find(calls.begin(), calls.end(), L"SetRechargeTimes"), calls.end());
        // The panel's recharge follows the new difficulty at once.
        EXPECT_FLOAT_EQ(panel.GetHintRecharge(), c.difficulty == 1 ? 30.0f : 60.0f);
        EXPECT_FLOAT_EQ(panel.GetSkipRecharge(), c.difficulty == 1 ? 90.0f : 120.0f);
        Settle(difficulty);
        EXPECT_EQ(difficulty.GetVisible(), 0);
        // Dropping the earlier draws leaves only what the hidden window's own Render adds, which
        // must be nothing.
        engine.Device().ClearDraws();
        difficulty.Render();
        EXPECT_TRUE(engine.Device().GetDraws().empty()) << "hidden, not even the dimming";
        EXPECT_EQ(RequestedState, kScreenGame) << "no screen change";
    }
}

// The play menu and its warning are loaded together, since a click on one can open the other. The
// player starts with a name, a step and one inventory item, so a test can tell a kept story from a
// restarted one.
class PlayMenuTest : public MenuWindowTest {
protected:
    PlayMenuTest() {
        // The emitter kinds, read at start-up before any window.
        EXPECT_TRUE(engine.core.GetParticleStateManager()->Load(L"Data\\Particles\\Emiters.xml"));
        Load(play, L"Data\\Interface\\PlayMenu.xml");
        Load(warning, L"Data\\Interface\\WarningMenu.xml");
        PlayMenu = &play;
        WarningMenu = &warning;
        CurrentUser.Name = L"Mara";
        CurrentUser.StepName = L"Step_010";
        CurrentUser.Inventory.push_back(SInventoryItem{});
    }
    ~PlayMenuTest() override {
        PlayMenu = nullptr;
        WarningMenu = nullptr;
    }
    void Open() {
        ScreenState = RequestedState = kScreenMainMenu;
        play.Show();
        Settle(play);
    }
    // The child's pointer is used unchecked, so the name must exist in the window's file.
    bool Shown(qmxgame::CGUIForm& form, const wchar_t* child) {
        return form.GetChild(child)->GetVisible() != 0;
    }

    CPlayMenu play{&engine.core, nullptr};
    CWarningMenu warning{&engine.core, nullptr};
};

// B1 stands for mode 1 and B2 for mode 2. From mode 0, or from the button's own mode, the game
// starts at once; from the other mode a warning comes first and the record stays as it was. A
// locked bonus stops B2 but not B1.
TEST_F(PlayMenuTest, ButtonsByGameModeAndBonus) {
    enum EOutcome { kStart, kWarnText1, kWarnText2, kNothing };
    struct SCase {
        int mode;
        const wchar_t* button;
        int unlocked;
        EOutcome outcome;
        int newMode;
        const wchar_t* step;
        // Only the fourth row clears: going from mode 0 to the bonus sets the step to Step_004 and
        // empties the inventory, while B1 from mode 0 keeps both.
        bool cleared;
    } const cases[] = {
        {0, L"B1", 1, kStart, 1, L"Step_010", false},
        {1, L"B1", 1, kStart, 1, L"Step_010", false},
        {2, L"B1", 1, kWarnText2, 2, L"Step_010", false},
        {0, L"B2", 1, kStart, 2, L"Step_004", true},
        {1, L"B2", 1, kWarnText1, 1, L"Step_010", false},
        {2, L"B2", 1, kStart, 2, L"Step_010", false},
        {0, L"B2", 0, kNothing, 0, L"Step_010", false},
        {1, L"B1", 0, kStart, 1, L"Step_010", false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + qmxcore::ToUtf8(c.button) + " unlocked " +
                     std::to_string(c.unlocked));
        CurrentUser.GamePart = c.mode;
        CurrentUser.BonusOpened = c.unlocked;
        CurrentUser.StepName = L"Step_010";
        // Refilled for each row, because the row that starts the bonus from mode 0 empties it.
        CurrentUser.Inventory.assign(1, SInventoryItem{});
        Open();
        Click(play, c.button);
        EXPECT_EQ(RequestedState, c.outcome == kStart ? kScreenGame : kScreenMainMenu);
        EXPECT_EQ(CurrentUser.GamePart, c.newMode);
        EXPECT_EQ(CurrentUser.StepName, c.step);
        EXPECT_EQ(CurrentUser.Inventory.empty(), c.cleared);
        const bool warned = c.outcome == kWarnText1 || c.outcome == kWarnText2;
        EXPECT_EQ(warning.GetVisible() != 0, warned);
        if (warned) {
            // Text1 warns when leaving mode 1 for the bonus, Text2 when leaving mode 2 for the
            // main story, and the other text must be hidden.
            EXPECT_EQ(Shown(warning, L"Text1"), c.outcome == kWarnText1);
            EXPECT_EQ(Shown(warning, L"Text2"), c.outcome == kWarnText2);
            Settle(warning);
            Click(play, warning, L"BNo");  // the play menu passes the click on
            Settle(warning);
            EXPECT_EQ(warning.GetVisible(), 0);
        }
        EXPECT_EQ(play.GetVisible(), 1);
        // The menu stays visible whatever the outcome, even after a start, so it is hidden by hand
        // before the next row.
        play.SetVisible(0);
        RequestedState = kScreenMainMenu;
    }
}

// Yes works in two steps. The mode and the step change on the click, but the game screen is
// requested only when the warning has finished closing.
TEST_F(PlayMenuTest, WarningYesRestartsTheStoryOnceItHasClosed) {
    struct SCase {
        int mode;
        const wchar_t* button;
        int newMode;
        const wchar_t* step;
    } const cases[] = {
        {1, L"B2", 2, L"Step_004"},
        {2, L"B1", 1, L""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.mode);
        CurrentUser.GamePart = c.mode;
        CurrentUser.BonusOpened = 1;
        CurrentUser.StepName = L"Step_010";
        Open();
        Click(play, c.button);
        Settle(warning);
        Click(play, warning, L"BYes");
        EXPECT_EQ(CurrentUser.GamePart, c.newMode);
        // The bonus restarts at Step_004, while the main story restarts with an empty step name.
        EXPECT_EQ(CurrentUser.StepName, c.step);
        EXPECT_EQ(RequestedState, kScreenMainMenu) << "not before the closing ends";
        Settle(warning);
        EXPECT_EQ(RequestedState, kScreenGame);
        EXPECT_EQ(warning.GetVisible(), 0);
        play.SetVisible(0);
        RequestedState = kScreenMainMenu;
    }
}

TEST_F(PlayMenuTest, LockedBonusIsDisabledAndItsLabelFadesAtPart) {
    CurrentUser.BonusOpened = 0;
    ScreenState = RequestedState = kScreenMainMenu;
    play.Show();
    // Two frames bring the fade part of the way, where a label that ignored the menu's alpha would
    // show.
    Frame(play);
    Frame(play);
    const float alpha = play.GetAlpha();
    ASSERT_GT(alpha, 0.0f);
    ASSERT_LT(alpha, 1.0f);
    // The label's own 0.55 is multiplied by the menu's alpha: at a menu alpha of 0.5 it would be
    // 0.275, and at the end of the fade it is 0.55.
    EXPECT_FLOAT_EQ(play.GetChild(L"L_igratBonus_dis")->GetAlpha(), 0.55f * alpha);
    EXPECT_EQ(play.GetChild(L"B2")->GetEnable(), 0);
    EXPECT_FALSE(Shown(play, L"L_igratBonus"));
    EXPECT_FALSE(Shown(play, L"Bonus_image_def"));
    Settle(play);
    EXPECT_FLOAT_EQ(play.GetChild(L"L_igratBonus_dis")->GetAlpha(), 0.55f);
    EXPECT_EQ(play.GetScale().x, 1.0f) << "the play menu only fades";

    CurrentUser.BonusOpened = 1;
    // The lock is read again on Show, so a bonus opened in the meantime appears without loading
    // the window anew.
    play.Show();
    EXPECT_EQ(play.GetChild(L"B2")->GetEnable(), 1);
    EXPECT_TRUE(Shown(play, L"L_igratBonus"));
    EXPECT_FALSE(Shown(play, L"L_igratBonus_dis"));
}

// Completions doubles as the memory of the effect. Opening with 1 shows it and raises the count to
// 2, and opening with 2 shows nothing.
TEST_F(PlayMenuTest, FinishedStoryShowsTheEffectOnce) {
    ASSERT_NE(play.GetEffect(), nullptr);
    CurrentUser.Completions = 1;
    Open();
    EXPECT_EQ(play.IsEffectShown(), 1);
    EXPECT_EQ(CurrentUser.Completions, 2);
    EXPECT_FLOAT_EQ(play.GetEffect()->GetAlpha(), 1.0f);
    Click(play, L"B3");
    Settle(play);
    EXPECT_EQ(play.GetVisible(), 0);
    Open();
    EXPECT_EQ(play.IsEffectShown(), 0);
}

class StoryNoticeTest : public MenuWindowTest {};

// The text depends on the completions alone: none gives Text2, one gives Text. Show also moves
// WinShown from 1 to 2 and leaves a 2 as it is.
TEST_F(StoryNoticeTest, WinMenuTextsByTheStoryAndItsProfileWrite) {
    struct SCase {
        int winShown;
        int completions;
        bool text;
        bool text2;
        int winAfter;
    } const cases[] = {
        {1, 0, false, true, 2},
        {1, 1, true, false, 2},
        {2, 1, true, false, 2},
    };
    CWinMenu win(&engine.core, nullptr);
    Load(win, L"Data\\Interface\\WinMenu.xml");
    // The saved record is looked up by this name below.
    CurrentUser.Name = L"Mara";
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.winShown) + " " + std::to_string(c.completions));
        CurrentUser.WinShown = c.winShown;
        CurrentUser.Completions = c.completions;
        win.Show();
        EXPECT_EQ(win.GetChild(L"Text")->GetVisible() != 0, c.text);
        EXPECT_EQ(win.GetChild(L"Text2")->GetVisible() != 0, c.text2);
        EXPECT_EQ(CurrentUser.WinShown, c.winAfter);
        // A fresh list reads the save folder again, so the check sees what was written to disk and
        // not the record in memory.
        CUserList reread;
        reread.SetSaveFolder(temp.WPath());
        reread.LoadAll();
        SUserInfo saved;
        ASSERT_GE(reread.FindByName(L"Mara", saved), 0);
        EXPECT_EQ(saved.WinShown, c.winAfter);
        Settle(win);
        Click(win, L"BOk");
        Settle(win);
        EXPECT_EQ(win.GetVisible(), 0);
    }
}

TEST_F(StoryNoticeTest, CollectibleNoticeByTheCount) {
    CBeyondMenu beyond(&engine.core, nullptr);
    Load(beyond, L"Data\\Interface\\BeyondMenu.xml");
    // Only a count of exactly 1 gives the first-find texts. Both 0 and 7 give the other pair, and
    // 1 comes first so that the later rounds must switch the texts back.
    for (int count : {1, 0, 7}) {
        SCOPED_TRACE(count);
        CurrentUser.GhostCount = count;
        beyond.Show();
        const bool first = count == 1;
        EXPECT_EQ(beyond.GetChild(L"TextFirst")->GetVisible() != 0, first);
        EXPECT_EQ(beyond.GetChild(L"TitleFirst")->GetVisible() != 0, first);
        EXPECT_EQ(beyond.GetChild(L"TextAll")->GetVisible() != 0, !first);
        EXPECT_EQ(beyond.GetChild(L"TitleAll")->GetVisible() != 0, !first);
        Settle(beyond);
        Click(beyond, L"BOk");
        Settle(beyond);
        EXPECT_EQ(beyond.GetVisible(), 0);
    }
    beyond.Show();
    // Hiding the window directly starts no closing, so its frame is left in the opening state.
    beyond.SetVisible(0);
    Frame(beyond);
    EXPECT_EQ(beyond.GetFrame().GetState(), CMenuFrame::kOpening) << "hidden, it does nothing";
}

TEST_F(StoryNoticeTest, BonusNoticeClosesWithItsButton) {
    CBonusDisableMenu bonus(&engine.core, nullptr);
    Load(bonus, L"Data\\Interface\\BonusDisable.xml");
    bonus.Show();
    EXPECT_EQ(bonus.GetVisible(), 1);
    Settle(bonus);
    Click(bonus, L"BOk");
    // The notice closes in the same nine frames as the other windows, and it is hidden only after
    // them.
    EXPECT_EQ(Settle(bonus), 9);
    EXPECT_EQ(bonus.GetVisible(), 0);
}

}  // namespace
