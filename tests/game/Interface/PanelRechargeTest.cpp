// The hint and skip buttons: their recharge by difficulty and mode, the ready chime, what a
// click asks of the episode and the scene, and when the buttons act at all.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Interface/Dnevnik.h"
#include "Interface/HintMenu.h"
#include "PanelTestWorld.h"
#include "ParticleEngine/ParticleEffect.h"
#include "qmxgame/GUIBaseObject.h"
#include "qmxgame/StaticObject3D.h"

namespace {

using panel_test::PanelWorld;
using panel_test::TCalls;

constexpr const wchar_t* kReady = L"I_Podskazka_gotova";

// Runs the recharge timers kept in the user profile and checks what the buttons make of them. Push
// mode counts HintTimer, the modes hog, hpush and hog2 count HogHintTimer, and minigame counts
// SkipTimer. A timer grows until it passes the time set by difficulty and mode; the button then
// becomes visible, and a click that is accepted sets the timer back. Tests that need exact timers
// click with a frame time of 0, so the click itself adds nothing.
class PanelRechargeTest : public PanelWorld {
protected:
    // The tests point these globals at their own local objects. Clearing them here also covers a
    // test that a failed ASSERT left early.
    ~PanelRechargeTest() override {
        HintMenu = nullptr;
        HintMenuRegion = nullptr;
        Dnevnik = nullptr;
    }
    int Visible(const wchar_t* button) const { return panel.GetChild(button)->GetVisible(); }
    // A tutorial hint of the given window shown (or none).
    void ShowTutorial(std::unique_ptr<CHintMenu>& menu, CHintMenu*& global, const wchar_t* name) {
        menu = std::make_unique<CHintMenu>(&engine.core);
        ASSERT_EQ(menu->Load(L"Data\\Interface\\HintMenu.xml"), 1);
        ASSERT_EQ(menu->SetCurrentHint(name), 1);
        ASSERT_EQ(menu->Show({0.0f, 0.0f, 0.0f}, 1, 0, 0, 0.0f, 0.0f, 1, 4), 1);
        // Set last, because a failed ASSERT above leaves only this helper: the global then keeps
        // its old value and does not point at a window that failed to open. The caller's menu owns
        // the window.
        global = menu.get();
    }
    // Swapping empties the record in the same step, so each check sees just the calls made since
    // the previous one.
    TCalls TakeCalls() {
        TCalls taken;
        taken.swap(episod.calls);
        return taken;
    }
};

TEST_F(PanelRechargeTest, RechargeTimeByDifficultyAndMode) {
    struct SCase {
        int difficulty;
        const wchar_t* mode;
        float seconds;
    };
    const SCase cases[] = {
        {1, L"push", 30.0f},      {1, L"hog", 30.0f},      {1, L"hpush", 30.0f},
        {1, L"hog2", 30.0f},      {1, L"minigame", 90.0f}, {2, L"push", 60.0f},
        {2, L"hog", 60.0f},       {2, L"hpush", 60.0f},    {2, L"hog2", 60.0f},
        {2, L"minigame", 120.0f}, {0, L"push", 60.0f},     {0, L"hog", 60.0f},
        {3, L"hpush", 60.0f},     {0, L"minigame", 60.0f},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.difficulty) + " " + qmxcore::ToUtf8(c.mode));
        CurrentUser.Difficulty = c.difficulty;
        panel.Start();
        // SkipTimer is not reset here. A later minigame case still expects a half-used fill, so
        // the panel itself has to restart that timer when a level or mini-game begins.
        CurrentUser.HintTimer = CurrentUser.HogHintTimer = 0.0f;
        panel.SetMode(c.mode, L"");
        const bool skip = std::wstring(c.mode) == L"minigame";
        const wchar_t* button = skip ? L"BSkip" : L"BHint";
        qmxgame::CStaticObject3D* fill = skip ? panel.GetSkipFill() : panel.GetHintFill();
        ASSERT_NE(fill, nullptr);
        StopSounds();
        // Recharging: the fill shrinks with the timer.
        panel.UpdateRecharge(c.seconds * 0.5f);
        EXPECT_EQ(Visible(button), 0);
        // The fill shrinks from 1 to 0.05 of its size; half way it stands at 1 - 0.475 = 0.525.
        EXPECT_FLOAT_EQ(fill->GetScale().x, 1.0f - 0.95f * 0.5f);
        // For a time of 30 s the steps reach 15, 29.99 and 30.01, so readiness falls into the
        // third update.
        panel.UpdateRecharge(c.seconds * 0.5f - 0.01f);
        EXPECT_EQ(Visible(button), 0);
        EXPECT_FALSE(Playing(kReady));
        // Ready in the frame the timer passes the time; the chime once, never for the skip.
        panel.UpdateRecharge(0.02f);
        EXPECT_EQ(Visible(button), 1);
        EXPECT_EQ(Playing(kReady), !skip);
        StopSounds();
        panel.UpdateRecharge(0.02f);
        EXPECT_EQ(Visible(button), 1);
        EXPECT_FALSE(Playing(kReady)) << "the timer jumped past the chime's window";
        const float& timer = skip ? CurrentUser.SkipTimer
                                  : (std::wstring(c.mode) == L"push" ? CurrentUser.HintTimer
                                                                     : CurrentUser.HogHintTimer);
        // A ready timer rests one second past its time, 31 for 30, which is how a later frame or a
        // loaded profile knows that the chime is over.
        EXPECT_FLOAT_EQ(timer, c.seconds + 1.0f);
    }
}

TEST_F(PanelRechargeTest, ProfileSavedReadyLoadsSilentAndTheTutorialMakesItReadyAtOnce) {
    CurrentUser.Difficulty = 1;
    CurrentUser.HintTimer = 31.0f;  // ready when it was saved
    StopSounds();
    panel.Start();
    EXPECT_EQ(Visible(L"BHint"), 1);
    EXPECT_FALSE(Playing(kReady));
    // The first tutorial makes it ready, with its chime.
    CurrentUser.HintTimer = 0.0f;
    // A step of 0 refreshes the button from the changed timer without adding any time.
    panel.UpdateRecharge(0.0f);
    ASSERT_EQ(Visible(L"BHint"), 0);
    panel.SetHintReady();
    EXPECT_EQ(Visible(L"BHint"), 1);
    EXPECT_TRUE(Playing(kReady));
}

TEST_F(PanelRechargeTest, HintButtonAsksTheEpisodeAndTheScene) {
    struct SCase {
        const wchar_t* mode;
        int answer;
        float hintTimerAfter;  // -1: unchanged (ready)
        float hogTimerAfter;
        bool effects;
    };
    // The answer decides the price: 1 sets the timer of the current mode to 0, 0 costs nothing,
    // and -1 leaves two seconds to wait, 30 - 2 = 28. The -1 case has to stay last, because the
    // check after the loop goes on from its timer.
    const SCase cases[] = {
        {L"push", 1, 0.0f, -1.0f, true},
        {L"hog", 1, -1.0f, 0.0f, true},
        {L"push", 0, -1.0f, -1.0f, false},
        {L"push", -1, 28.0f, -1.0f, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(qmxcore::ToUtf8(c.mode) + " " + std::to_string(c.answer));
        CurrentUser.Difficulty = 1;
        CurrentUser.HintTimer = CurrentUser.HogHintTimer = 31.0f;
        panel.Start();
        panel.SetMode(c.mode, L"");
        for (int effect : {3, 7}) {
            // Stopped beforehand, so that an effect found emitting after the click was started by
            // it.
            panel.GetPanelEffect(effect)->Stop(2);
        }
        episod.hintAnswer = c.answer;
        PanelFrame();
        TakeCalls();
        ClickControl(L"BHint", 0.0f);
        EXPECT_EQ(TakeCalls(), (TCalls{L"OnHintButton", L"Back a_click_hint"}));
        EXPECT_FLOAT_EQ(CurrentUser.HintTimer, c.hintTimerAfter < 0 ? 31.0f : c.hintTimerAfter);
        EXPECT_FLOAT_EQ(CurrentUser.HogHintTimer, c.hogTimerAfter < 0 ? 31.0f : c.hogTimerAfter);
        EXPECT_EQ(panel.GetPanelEffect(3)->IsEmitting(), c.effects) << "the flash";
        EXPECT_EQ(panel.GetPanelEffect(7)->IsEmitting(), c.effects) << "the candles going out";
    }
    // Answered -1, the hint is ready two seconds later.
    StopSounds();
    // 99 frames add 1.98 s to the 28, giving 29.98; the longer last frame makes 30.01 and crosses
    // the limit clear of rounding.
    for (int frame = 0; frame < 99; ++frame) {
        PanelFrame(0.02f);
    }
    EXPECT_EQ(Visible(L"BHint"), 0);
    EXPECT_FALSE(Playing(kReady));
    PanelFrame(0.03f);
    EXPECT_EQ(Visible(L"BHint"), 1);
    EXPECT_TRUE(Playing(kReady));
}

TEST_F(PanelRechargeTest, TutorialHintsLetTheHintButtonThroughOnlyWhenTheyAreAboutIt) {
    struct SCase {
        const wchar_t* hint;
        bool region;
        bool acts;
        const wchar_t* followUp;
    };
    // The hint's name and its window must both fit: HintHint lets the button through in HintMenu
    // but not in HintMenuRegion. The follow-up action, a_end_ with the hint's name, is run for
    // HintMenu only.
    const SCase cases[] = {
        {L"HintHint", false, true, L"RunAction a_end_HintHint"},
        {L"HintHintHOG", false, true, L"RunAction a_end_HintHintHOG"},
        {L"HintHintPush", true, true, nullptr},
        {L"HintDnevnik", false, false, nullptr},
        {L"HintHint", true, false, nullptr},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(qmxcore::ToUtf8(c.hint) + (c.region ? " region" : ""));
        std::unique_ptr<CHintMenu> menu;
        ShowTutorial(menu, c.region ? HintMenuRegion : HintMenu, c.hint);
        // Above the longest hint time of 60 s, so the button is ready at any difficulty.
        CurrentUser.HintTimer = 100.0f;
        panel.Start();
        episod.hintAnswer = 1;
        PanelFrame();
        TakeCalls();
        ClickControl(L"BHint", 0.0f);
        TCalls expected;
        if (c.acts) {
            expected = {L"OnHintButton", L"Back a_click_hint"};
        }
        if (c.followUp != nullptr) {
            expected.push_back(c.followUp);
        }
        EXPECT_EQ(TakeCalls(), expected);
        // Cleared before the menu, local to this pass, is destroyed.
        HintMenu = HintMenuRegion = nullptr;
    }
}

TEST_F(PanelRechargeTest, SkipActsOnlyInAMiniGameWithNothingInTheWay) {
    std::unique_ptr<CHintMenu> tutorial;
    CDnevnik diary(&engine.core, nullptr);
    struct SCase {
        const char* what;
        const wchar_t* panelMode;
        int episodMode;
        bool tutorialShown;
        float diaryFade;
        bool itemMenu;
        int backType;
        bool acts;
    };
    // Each blocked case differs from the first in one column, so that one condition must be enough
    // to stop the skip. The diary's fade blocks at 0.02 but no longer at 0.01.
    const SCase cases[] = {
        {"mini-game", L"minigame", 1, false, 0.0f, false, 0, true},
        {"strip", L"push", 1, false, 0.0f, false, 0, false},
        {"hidden-object list", L"hog", 1, false, 0.0f, false, 0, false},
        {"diary mode", L"minigame", 8, false, 0.0f, false, 0, false},
        {"map mode", L"minigame", 13, false, 0.0f, false, 0, false},
        {"tutorial hint", L"minigame", 1, true, 0.0f, false, 0, false},
        {"diary fading", L"minigame", 1, false, 0.02f, false, 0, false},
        {"diary just closed", L"minigame", 1, false, 0.01f, false, 0, true},
        {"item menu", L"minigame", 1, false, 0.0f, true, 0, false},
        {"region closing", L"minigame", 1, false, 0.0f, false, 5, false},
        {"region closing too", L"minigame", 1, false, 0.0f, false, 11, false},
        {"paused scene", L"minigame", 1, false, 0.0f, false, 3, true},
    };
    Dnevnik = &diary;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CurrentUser.Difficulty = 1;
        panel.Start();
        panel.SetMode(c.panelMode, L"mg_lamps");
        panel.UpdateRecharge(200.0f);  // ready
        episod.mode = c.episodMode;
        episod.itemMenu = c.itemMenu;
        episod.backType = c.backType;
        diary.SetOpenProgress(c.diaryFade);
        if (c.tutorialShown) {
            ShowTutorial(tutorial, HintMenu, L"HintMap");
        }
        PanelFrame();
        TakeCalls();
        // Read after the frame that settles the ready timer, so a blocked click can be checked to
        // leave it exactly as it was.
        const float timer = CurrentUser.SkipTimer;
        ClickControl(L"BSkip", 0.0f);
        const TCalls calls = TakeCalls();
        const bool skipped = std::find(calls.begin(), calls.end(), L"Back a_skip") != calls.end();
        EXPECT_EQ(skipped, c.acts);
        EXPECT_FLOAT_EQ(CurrentUser.SkipTimer, c.acts ? 0.0f : timer);
        HintMenu = nullptr;
    }
}

}  // namespace

// The recharge counts the player's wait: a slow frame counts whole though the game's step is
// capped, a still clock counts the step, and a stall (a menu over the game) counts little.
TEST_F(PanelRechargeTest, RechargeCountsTheTimeWaitedUpToAStall) {
    struct SCase {
        const char* what;
        double clockStep;
        float dt;
        float counted;
    };
    // The counted time is the larger of clock step and game step, held to 0.25 s: 0.1 against 0.05
    // counts 0.1, 0.01 against 0.05 counts 0.05, and 30 counts 0.25.
    const SCase cases[] = {
        {"slow frames", 0.1, 0.05f, 0.1f},
        {"still clock", 0.0, 0.02f, 0.02f},
        {"clock behind the step", 0.01, 0.05f, 0.05f},
        {"a stall", 30.0, 0.05f, 0.25f},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CurrentUser.Difficulty = 1;
        panel.Start();
        panel.SetMode(L"minigame", L"mg_lamps");
        // This frame lets the panel read the clock once, so the ten measured frames start from a
        // known reading. They add at most 2.5 s, far from the 90 s at which the timer would jump.
        PanelFrame(c.dt);
        const float before = CurrentUser.SkipTimer;
        for (int frame = 0; frame < 10; ++frame) {
            clock.Advance(c.clockStep);
            PanelFrame(c.dt);
        }
        EXPECT_NEAR(CurrentUser.SkipTimer - before, 10.0f * c.counted, 1e-3f);
    }
}
