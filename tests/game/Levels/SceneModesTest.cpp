// The scene's mode queue: pauses, the item pop-up, overlay fades and the mini-game window
// take the screen one at a time, block picking while they run, and end at once before a
// save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../MiniGame/TestWindow.h"
#include "Player/ActionMap.h"
#include "PointerSceneTest.h"

namespace {

using namespace pointer_test;
using TNames = std::vector<std::wstring>;
using TModes = std::vector<int32_t>;

// Builds the run command the tests below queue: par1 names the action that runs when the pause
// ends, par_i1 is the length in milliseconds, so 1000 is used up by updates that add up to one
// second.
SActionCommand Pause(const wchar_t* action, int ms) {
    SActionCommand c;
    c.verb = AV_Run;
    c.type = AT_Pause;
    c.par1 = action;
    c.par_i1 = ms;
    return c;
}

class SceneModesTest : public PointerTest {
protected:
    int Ran(const std::wstring& action) const { return Hooked(action); }
    // Checks both counters together. They stand for the current mode, not for the length of the
    // queue: two queued pauses still give 1 and 1.
    void Counts(int busy, int block) const {
        EXPECT_EQ(level.GetBusyCount(), busy);
        EXPECT_EQ(level.GetInputBlockCount(), block);
    }
};

TEST_F(SceneModesTest, TwoPausesRunOneAfterTheOther) {
    SActionCommand first = Pause(L"a_first", 1000);
    SActionCommand second = Pause(L"a_second", 500);
    level.ExecuteCommand(first, RUN_NORMAL, 1);
    level.ExecuteCommand(second, RUN_NORMAL, 1);
    // Both pauses are in the list as mode 3, but just the front one has been entered, which is why
    // the counters below read 1 and not 2.
    EXPECT_EQ(level.GetModes(), (TModes{3, 3}));
    Counts(1, 1);
    level.UpdatePendingActionsMode(0.6f);
    EXPECT_EQ(Ran(L"a_first"), 0);
    // 0.6 s and 0.5 s make 1.1 s, past the first pause's 1000 ms, so this update runs its action
    // and makes the second pause current.
    level.UpdatePendingActionsMode(0.5f);
    EXPECT_EQ(Ran(L"a_first"), 1);
    EXPECT_EQ(level.GetModes(), TModes{3});
    // The counters are back at 1 because the second pause took them over in the same update. A gap
    // here would let the player pick between two queued modes.
    Counts(1, 1);
    // The second pause counts only from the first one's end.
    level.UpdatePendingActionsMode(0.4f);
    // The first pause overran by 0.1 s. If that surplus were carried over, 0.1 + 0.4 would already
    // come to about the 0.5 s of the second pause, so the zero shows that it is dropped.
    EXPECT_EQ(Ran(L"a_second"), 0);
    level.UpdatePendingActionsMode(0.2f);
    EXPECT_EQ(Ran(L"a_second"), 1);
    EXPECT_TRUE(level.GetModes().empty());
    Counts(0, 0);
    EXPECT_TRUE(level.IsIdle());
}

// The hint's mode 12 is current and holds neither counter, so whatever the pushed mode 9 would do
// on entry is visible as a change from zero.
TEST_F(SceneModesTest, APushDuringAModeOnlyAppends) {
    level.ShowHint(L"HintKey");
    level.PushMode(9);
    EXPECT_EQ(level.GetModes(), (TModes{12, 9}));
    // Overlay B is still at rest: mode 9 starts its fade when it becomes current, not when it is
    // pushed.
    EXPECT_EQ(level.GetOverlayBState(), 0);
    Counts(0, 0);
    // Taking mode 12 off the front enters mode 9, and that entry starts the fade (state 1) and
    // raises both counters.
    level.PopMode(0);
    EXPECT_EQ(level.GetModes(), TModes{9});
    EXPECT_EQ(level.GetOverlayBState(), 1);
    Counts(1, 1);
}

// Fills three places at once, the pause list, the pop-up queue and the delayed queue, then checks
// that preparing a save empties them together with the mode list.
TEST_F(SceneModesTest, ResettingEndsEveryModeAndRunsOnlyThePopUpsActions) {
    SActionCommand pause = Pause(L"a_later", 1000);
    level.ExecuteCommand(pause, RUN_NORMAL, 1);
    EXPECT_TRUE(level.QueueItemMenu(L"lamp"));
    // A delayed pause that the flush runs: the mode it pushes is left too.
    SActionCommand delayed = Pause(L"a_flushed", 1000);
    // With a time set, the command waits in the delayed queue and pushes no mode yet, so the list
    // below holds the first pause and the pop-up but no second 3.
    delayed.time = 5.0f;
    level.ExecuteCommand(delayed, RUN_NORMAL, 1);
    EXPECT_EQ(level.GetModes(), (TModes{3, 6}));

    level.PrepareSave(L"ep");
    EXPECT_TRUE(level.GetModes().empty());
    Counts(0, 0);
    // The pauses are dropped without their end actions, the one already current as well as the one
    // that the flush brought in.
    EXPECT_EQ(Ran(L"a_later"), 0);
    EXPECT_EQ(Ran(L"a_flushed"), 0);
    EXPECT_TRUE(level.GetPendingActions().empty());
    EXPECT_TRUE(level.GetItemMenuQueue().empty());
    // The pop-up, unlike the pauses, still runs its actions, so that the lamp is not lost by
    // saving while it is shown. The order matters: the closing action comes before the adding one.
    EXPECT_EQ(episod.runs, (TNames{L"a_close_pmenu_lamp/0", L"a_add_predmet_lamp/0"}));
    EXPECT_TRUE(level.IsDelayedQueueEmpty());
}

TEST_F(SceneModesTest, TheItemPopUp) {
    EXPECT_TRUE(level.QueueItemMenu(L"lamp"));
    // The lamp is already queued, so the second request answers false and adds neither a mode nor
    // another call to the panel, as the two checks below show.
    EXPECT_FALSE(level.QueueItemMenu(L"lamp"));
    EXPECT_EQ(level.GetModes(), TModes{6});
    EXPECT_TRUE(level.IsItemMenuMode());
    EXPECT_EQ(panel.calls, TNames{L"ShowPredmetMenu lamp"});
    Counts(1, 1);

    struct SStep {
        int answer;
        TNames episodCalls;
        TModes modes;
    };
    const SStep steps[] = {
        {0, {}, {6}},
        {-1, {L"AddPredmet(lamp, p_menu)"}, {6}},
        {-2, {L"AddPredmet(lamp, p_menu)"}, {}},
    };
    // The steps share one pop-up and episod.calls is not cleared between them, so each expected
    // list is what has gathered so far. Answer 0 changes nothing, -1 hands the lamp over while the
    // mode stays, and -2 ends the mode without handing it over a second time.
    for (const SStep& step : steps) {
        SCOPED_TRACE(step.answer);
        panel.menuAnswer = step.answer;
        level.UpdateItemMenuMode(0.1f, &cursor);
        EXPECT_EQ(episod.calls, step.episodCalls);
        EXPECT_EQ(level.GetModes(), step.modes);
    }
    EXPECT_EQ(episod.runs, (TNames{L"a_close_pmenu_lamp/0", L"a_add_predmet_lamp/0"}));
    Counts(0, 0);

    // A panel that refuses the pop-up ends the mode at once.
    panel.showsMenu = false;
    // The answer is still true although the mode is already gone when the call returns: it tells
    // that the item was accepted, not that the pop-up is on screen.
    EXPECT_TRUE(level.QueueItemMenu(L"oil"));
    EXPECT_TRUE(level.GetModes().empty());
    Counts(0, 0);
}

TEST_F(SceneModesTest, OverlayFades) {
    // Overlay B: modes 9 and 10 last a quarter of a second each.
    level.PushMode(9);
    // Mode 9 was entered by the push above because the queue was empty. Mode 10 has to wait for
    // it, so its quarter of a second starts later.
    level.PushMode(10);
    level.UpdateOverlayB(0.2f);
    EXPECT_EQ(level.GetModes(), (TModes{9, 10}));
    // 0.2 + 0.05 reaches the quarter of a second. Mode 9 ends and mode 10 is entered in the same
    // update, which turns the overlay's state to -1.
    level.UpdateOverlayB(0.05f);
    EXPECT_EQ(level.GetModes(), TModes{10});
    EXPECT_EQ(level.GetOverlayBState(), -1);
    level.UpdateOverlayB(0.2f);
    EXPECT_EQ(level.GetModes(), TModes{10});
    level.UpdateOverlayB(0.05f);
    EXPECT_TRUE(level.GetModes().empty());
    EXPECT_EQ(level.GetOverlayBState(), 0);
    Counts(0, 0);

    // Overlay A: held for the given time, then out in a quarter of a second.
    level.FadeInOverlayA(0.8f);
    level.UpdateOverlayA(0.25f);
    EXPECT_EQ(level.GetOverlayAState(), 2);
    level.FadeOutOverlayA(1.0f);
    struct SStep {
        float dt;
        int state;
        float value;
    };
    // The value is the time left divided by the 0.25 s of the fade. After 0.5 s of 1.25 s it is
    // 0.75 / 0.25 = 3, then 0.25 / 0.25 = 1 when the hold is over, then 0.5 halfway through the
    // fade and 0 at its end.
    const SStep steps[] = {
        {0.5f, -1, 3.0f}, {0.5f, -1, 1.0f}, {0.125f, -1, 0.5f}, {0.125f, 0, 0.0f}};
    for (const SStep& step : steps) {
        level.UpdateOverlayA(step.dt);
        EXPECT_EQ(level.GetOverlayAState(), step.state);
        EXPECT_NEAR(level.GetOverlayAValue(), step.value, 1e-5f);
    }
    // Overlay A fades beside the queue and leaves no mode in it, unlike overlay B with its modes 9
    // and 10.
    EXPECT_TRUE(level.GetModes().empty());
}

TEST_F(SceneModesTest, ANewEpisodeForgetsTheQueueWithoutLeavingItsModes) {
    SActionCommand pause = Pause(L"a_later", 1000);
    level.ExecuteCommand(pause, RUN_NORMAL, 1);
    EXPECT_TRUE(level.QueueItemMenu(L"lamp"));
    level.FadeInOverlayA(0.5f);
    // Both ways of giving the level an episode must reset it alike. The first pass finds the
    // pause, the pop-up and overlay A under way; the second starts from the queue that the first
    // one emptied.
    for (bool attach : {true, false}) {
        SCOPED_TRACE(attach);
        // In the first pass this 9 waits behind modes 3 and 6. In the second the queue is empty,
        // so it is entered at once, and overlay B and the counters really have something to reset.
        level.PushMode(9);
        attach ? level.AttachEpisode(&episod, 0) : level.SetEpisode(&episod, 0);
        EXPECT_TRUE(level.GetModes().empty());
        Counts(0, 0);
        EXPECT_TRUE(level.GetPendingActions().empty());
        EXPECT_TRUE(level.GetItemMenuQueue().empty());
        EXPECT_EQ(level.GetOverlayAState(), 0);
        EXPECT_EQ(level.GetOverlayAValue(), 1.0f);
        EXPECT_EQ(level.GetOverlayBState(), 0);
        EXPECT_EQ(level.GetOverlayBAlpha(), 1.0f);
    }
    // No closing or adding action of the pop-up has run, in contrast to the reset before a save,
    // where the lamp's two actions do run.
    EXPECT_TRUE(episod.runs.empty());
    EXPECT_EQ(Ran(L"a_later"), 0);
}

class SceneMiniGameTest : public SceneModesTest {
protected:
    // Builds the run command that opens a mini-game window by name. The same name returns in the
    // end actions, as in "close_mini_mg_test".
    SActionCommand Run(const wchar_t* name) {
        SActionCommand c;
        c.verb = AV_Run;
        c.type = AT_MiniGame;
        c.par1 = name;
        return c;
    }
    // Frames of the level until the window's mode is over (at most five seconds).
    void PlayFrames(float seconds) {
        // The loop goes by summed time alone and does not look at the modes, so a test has to pass
        // enough seconds for the step it waits for: 0.3 is about six frames, just over the quarter
        // of a second of an overlay fade.
        for (float t = 0.0f; t < seconds; t += 0.05f)
            level.Update(0.05f, &cursor);
    }
    // One window serves all cases of a test, so its records of loads, starts and unloads keep
    // growing from case to case.
    CTestWindow window{&core};
};

TEST_F(SceneMiniGameTest, RunMiniGameFramesTheWindowWithTheOverlay) {
    struct SCase {
        const char* what;
        bool complete;
        const wchar_t* endAction;
    };
    const SCase cases[] = {{"closed unsolved", false, L"close_mini_mg_test"},
                           {"solved", true, L"end_mini_mg_test"}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        level.hookCalls.clear();
        panel.calls.clear();
        level.window = &window;
        window.complete = c.complete;
        window.silences = true;
        level.sounds.clear();
        SActionCommand run = Run(L"mg_test");
        level.ExecuteCommand(run, RUN_NORMAL, 1);
        // The window's mode 1 stands between overlay B's fade in and fade out, so the window
        // appears and goes while the screen is covered.
        EXPECT_EQ(level.GetModes(), (TModes{9, 1, 10}));
        EXPECT_EQ(window.loads.back(), 3u);
        EXPECT_EQ(panel.calls, TNames{L"ReturnCursorItem 1"});
        Counts(1, 1);
        EXPECT_FALSE(level.CanOpenMenu());

        PlayFrames(0.3f);
        ASSERT_EQ(level.GetModeType(), 1);
        // The count runs on over the cases: 1 after the first, 2 after the second, which is the
        // solved one.
        EXPECT_EQ(window.starts, c.complete ? 2 : 1);
        EXPECT_EQ(level.sounds, TNames{L"FadeOutAmbientSounds"});
        // Escape belongs to the window.
        script.PressKey(qmxcore::kVkEscape);
        input.Update();
        level.Update(0.05f, &cursor);
        // The level's update has used up the key press, so nothing that reads the input later in
        // the frame reacts to the same Escape.
        EXPECT_FALSE(input.IsVKey(qmxcore::kVkEscape, qmxcore::kInputDown));
        script.ReleaseKey(qmxcore::kVkEscape);
        input.Update();
        // Nothing is picked while the window is up.
        PlayFrames(1.0f);
        EXPECT_EQ(Hooked(L"mc_empty"), 0);

        window.Close();
        PlayFrames(1.2f);
        EXPECT_EQ(Hooked(c.endAction), 1);
        // The two endings exclude each other: a solved window runs its "end_mini_" action and
        // leaves the "close_mini_" one alone.
        EXPECT_EQ(Hooked(L"close_mini_mg_test"), c.complete ? 0 : 1);
        EXPECT_EQ(window.unloads.back(), 3u);
        EXPECT_EQ(level.GetMiniGame(), nullptr);
        EXPECT_EQ(level.sounds, (TNames{L"FadeOutAmbientSounds", L"RestartAmbientSounds"}));
        // Leaves time for mode 10, whose quarter of a second begins only after the window's mode
        // has ended.
        PlayFrames(0.3f);
        EXPECT_TRUE(level.GetModes().empty());
        Counts(0, 0);
        EXPECT_TRUE(level.CanOpenMenu());
    }
}

TEST_F(SceneMiniGameTest, AWindowWithoutOverlayABusyWindowAndStopAll) {
    level.window = &window;
    window.overlay = false;
    window.busy = true;
    SActionCommand run = Run(L"mg_test");
    level.ExecuteCommand(run, RUN_NORMAL, 1);
    // Without the overlay the window's mode stands alone, with no 9 before it and no 10 behind it.
    EXPECT_EQ(level.GetModes(), TModes{1});
    EXPECT_FALSE(level.CanOpenMenu());
    // A busy window is all the level updates: no pick, no pending pause.
    level.Update(0.05f, &cursor);
    EXPECT_TRUE(level.hookCalls.empty());
    level.StopAll();
    EXPECT_EQ(level.GetMiniGame(), nullptr);
    EXPECT_EQ(window.unloads.size(), 1u);

    // An unknown window queues nothing.
    SActionCommand unknown = Run(L"mg_nobody");
    level.ExecuteCommand(unknown, RUN_NORMAL, 1);
    // The 1 is still the entry of the first run: StopAll unloaded the window but left the mode
    // list as it was.
    EXPECT_EQ(level.GetModes(), TModes{1});
}

}  // namespace
