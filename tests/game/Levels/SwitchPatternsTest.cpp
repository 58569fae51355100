// The two on/off pattern puzzles driven headless: the signal stones (switched on release)
// with stone k's mesh at (60 k, 0), and the carved grapes (switched on press) with grape k's
// mesh at (60 k, 100).
#include <gtest/gtest.h>

#include <vector>

#include "Levels/Level_08_MG.h"
#include "Levels/Level_42MG1.h"
#include "PuzzleSceneTest.h"

namespace switch_patterns_test {

using puzzle_scene::SAt;

// The constructor places the meshes and the tests aim the pointer through this one function, so a
// click meant for stone k lands on its mesh. Stones count from 1: stone 4 is at (240, 0).
SAt Stone(int k) {
    return {60.0f * static_cast<float>(k), 0.0f};
}
SAt Grape(int k) {
    return {60.0f * static_cast<float>(k), 100.0f};
}

// Drives the stones by pointer and named actions, as the game would. The base supplies the scene,
// which records runs, sounds and shown objects, and the tests compare those records with exact
// lists.
class SignalStonesTest : public puzzle_scene::PuzzleSceneTest<CLevel_08_MG> {
protected:
    SignalStonesTest() {
        // The meshes have to exist before `Start` enters the level. The number is padded to two
        // digits, so the names run from T_Kamen_01 to T_Kamen_12.
        for (int k = 1; k <= 12; ++k)
            scene.AddMesh(qmxcore::FormatWide(L"T_Kamen_%.2d", k), Stone(k).x, Stone(k).z);
    }
    // Sets the registers first, since the entry action is what makes the scene act on them. A
    // false argument leaves its register as it was, so a test that enters twice has to reset
    // `CurrentUser` in between.
    void Start(bool active, bool note) {
        if (active)
            Register(L"B8MGActiveNow", 1);
        if (note)
            Register(L"B8MGKnowRight", 1);
        scene.OnAction(L"a_back_start", 0);
    }
    // Expects every stone to be off, as it is just after `Start`. A click toggles, so a stone
    // already on would be switched off again. Stones count from 1 and the pattern table from 0,
    // hence `k - 1`.
    void SetPattern() {
        for (int k = 1; k <= 12; ++k)
            if (CLevel_08_MG::kPattern[k - 1] == 1)
                Click(Stone(k));
    }
};

TEST_F(SignalStonesTest, AStoneSwitchesOnReleaseThroughTheScenesObjects) {
    Start(true, true);
    EXPECT_EQ(scene.customRender, puzzle_scene::TNames{L"Model_Name 1"});
    // Press and release are sent as separate frames so that the state can be checked between them;
    // `Click` would hide which of the two switched the stone.
    Frame(Stone(4), 'd');
    EXPECT_EQ(scene.StoneState(4), 0) << "not on the press";
    Frame(Stone(4), 'u');
    EXPECT_EQ(scene.StoneState(4), 1);
    EXPECT_EQ(scene.shown, (puzzle_scene::TNames{L"S_Green_04 1 '' 0", L"S_Red_04 0 '' 0",
                                                 L"ten_Red_04 0 '' 0"}));
    EXPECT_EQ(scene.sounds, puzzle_scene::TNames{L"08_Knopka_zelenaya"});
    // Emptied so that the next comparison sees just the objects changed by the second click. The
    // sounds are kept, which is why the later check looks at the last one.
    scene.shown.clear();
    Click(Stone(4));
    EXPECT_EQ(scene.StoneState(4), 0);
    EXPECT_EQ(scene.shown, (puzzle_scene::TNames{L"S_Green_04 0 '' 0", L"S_Red_04 1 '' 0",
                                                 L"ten_Red_04 1 '' 0"}));
    EXPECT_EQ(scene.sounds.back(), L"08_Knopka_krasnaya");
    // Pressed off the stone and released on it still switches: the release decides.
    Frame(puzzle_scene::kAway, 'd');
    Frame(Stone(5), 'u');
    EXPECT_EQ(scene.StoneState(5), 1);
}

TEST_F(SignalStonesTest, ThePatternWinsOnceOnlyWithTheNote) {
    struct SCase {
        bool note;
        int texts, wins;
    };
    for (const SCase& c : {SCase{false, 6, 0}, SCase{true, 0, 1}}) {
        SCOPED_TRACE(c.note);
        // Both cases share one scene. Without resetting the user and the recorded runs, the second
        // case would inherit the registers and counts of the first.
        CurrentUser = SUserInfo();
        scene.runs.clear();
        Start(true, c.note);
        SetPattern();
        EXPECT_EQ(scene.Runs(L"a_text_dont_know_b8mg"), c.texts);
        EXPECT_EQ(scene.Runs(L"a_Back_08_MG_complete"), c.wins);
        EXPECT_EQ(scene.IsActive(), c.wins == 1 ? 0 : 1);
        // Two clicks on one stone bring back the same arrangement. With the note this must not win
        // a second time, and without the note the restored pattern must still not win.
        Click(Stone(1));
        Click(Stone(1));
        EXPECT_EQ(scene.Runs(L"a_Back_08_MG_complete"), c.wins);
    }
    // The win shows as a completion run, while the list of passed games stays empty. The user is
    // reset at the top of each pass, so this looks at the winning case.
    EXPECT_TRUE(CurrentUser.PassedMiniGames.empty());
}

TEST_F(SignalStonesTest, InactiveWithoutItsRegisterAndAfterTheSkip) {
    Start(false, true);
    // The note is read on entry even when the puzzle is not active, so the two registers are
    // independent of each other.
    EXPECT_EQ(scene.KnowsPattern(), 1);
    Click(Stone(2));
    EXPECT_EQ(scene.StoneState(2), 0);
    CurrentUser = SUserInfo();
    Start(true, true);
    // Stone 2 is switched while play is still open, which gives the re-entry at the end of the
    // test something to put back.
    Click(Stone(2));
    scene.OnAction(L"a_skip", 0);
    Click(Stone(3));
    EXPECT_EQ(scene.StoneState(3), 0);
    EXPECT_EQ(scene.Runs(L"a_Back_08_MG_complete"), 0) << "the skip leaves the win to the data";
    // Every entry puts the stones back to red.
    scene.OnAction(L"a_back_start", 0);
    EXPECT_EQ(scene.StoneState(2), 0);
}

class CarvedGrapesTest : public puzzle_scene::PuzzleSceneTest<CLevel_42MG1> {
protected:
    // Each grape gets two models, one for standing out and one for pushed in, so the draw counts
    // can tell which is shown. WS_Back is the entry in whose drawing the grapes appear.
    CarvedGrapesTest() {
        scene.AddModel(L"WS_Back");
        for (int k = 1; k <= 10; ++k) {
            scene.AddModel(qmxcore::FormatWide(L"S_B42MGStatKn_%.2d", k));
            scene.AddModel(qmxcore::FormatWide(L"S_B42MGNajataKn_%.2d", k));
            scene.AddMesh(qmxcore::FormatWide(L"TM_B42Kn_%.2d", k), Grape(k).x, Grape(k).z);
        }
    }
    void Start(bool playable, bool note) {
        if (playable)
            Register(L"B43Lopatka", 3);
        if (note)
            Register(L"B42MGWeKnowRight", 1);
        scene.OnAction(L"a_back_start", 0);
    }
    // Lists the states in grape order, with grape 1 at index 0. The tests meet three values: 1 is
    // out, 2 is out and lit under the pointer, 3 is pushed in.
    std::vector<int> States() const {
        std::vector<int> states;
        for (int k = 1; k <= 10; ++k)
            states.push_back(scene.Grape(k).state);
        return states;
    }
};

TEST_F(CarvedGrapesTest, AGrapeSwitchesOnPressAndShowsItsState) {
    Start(true, true);
    EXPECT_EQ(scene.customRender, puzzle_scene::TNames{L"WS_Back 1"});
    Frame(Grape(2));
    EXPECT_EQ(scene.Grape(2).state, 2) << "hovered";
    Frame(Grape(2), 'd');
    EXPECT_EQ(scene.Grape(2).state, 3);
    EXPECT_EQ(scene.sounds, puzzle_scene::TNames{L"42_Nazhimaem_na_vinograd_1"});
    // The release must change nothing, unlike the stones, which switch at that moment.
    Frame(Grape(2), 'u');
    EXPECT_EQ(scene.Grape(2).state, 3);
    Frame(Grape(3));
    EXPECT_EQ(scene.Grape(3).state, 2);
    // Grape 2 is in and grape 3 is merely lit here, so one drawing covers both models: a lit grape
    // still uses its out model, a pushed one is drawn with the other alone.
    scene.ClearDraws();
    scene.DrawEntry(L"WS_Back");
    EXPECT_EQ(scene.Draws(L"S_B42MGNajataKn_02"), 1);
    EXPECT_EQ(scene.Draws(L"S_B42MGStatKn_02"), 0);
    EXPECT_EQ(scene.Draws(L"S_B42MGStatKn_03"), 1);
    Frame(puzzle_scene::kAway);
    EXPECT_EQ(scene.Grape(3).state, 1);
    Click(Grape(2));
    EXPECT_EQ(scene.Grape(2).state, 2) << "out again, and lit under the pointer";
    EXPECT_EQ(scene.sounds.back(), L"42_Nazhimaem_na_vinograd_0");
}

TEST_F(CarvedGrapesTest, ThePatternWinsOnceOnlyWithTheNote) {
    struct SCase {
        bool note;
        int texts, wins;
    };
    // The layout the skip test expects has five grapes in (1, 4, 5, 8 and 10). Clicking those five
    // without the note gives five text runs and no win.
    for (const SCase& c : {SCase{false, 5, 0}, SCase{true, 0, 1}}) {
        SCOPED_TRACE(c.note);
        CurrentUser = SUserInfo();
        scene.runs.clear();
        Start(true, c.note);
        for (int k = 1; k <= 10; ++k)
            if (CLevel_42MG1::kPushedIn[k - 1])
                Click(Grape(k));
        EXPECT_EQ(scene.Runs(L"a_show_text_b42mg"), c.texts);
        EXPECT_EQ(scene.Runs(L"a_Back_42MG1_complete"), c.wins);
        Click(Grape(2));
        EXPECT_EQ(scene.Runs(L"a_Back_42MG1_complete"), c.wins);
    }
    EXPECT_TRUE(CurrentUser.PassedMiniGames.empty());
}

TEST_F(CarvedGrapesTest, AGrapeStillLitWhenJudgedCountsAsOut) {
    Start(true, true);
    // Four of the five pattern grapes go in here. Grape 8 is held back so that its press is the
    // deciding one.
    for (int k : {1, 4, 5, 10})
        Click(Grape(k));
    // Grape 9 lit a frame ago is judged before its own hover test of this frame.
    Frame(Grape(9));
    EXPECT_EQ(scene.Grape(9).state, 2);
    // There is no release after this press, so the completion below has to come from the press
    // itself.
    Frame(Grape(8), 'd');
    EXPECT_EQ(scene.Runs(L"a_Back_42MG1_complete"), 1);
    EXPECT_EQ(scene.IsActive(), 0);
}

TEST_F(CarvedGrapesTest, PlayableByRegisterOrActionAndTheSkipShowsThePattern) {
    Start(false, true);
    Click(Grape(1));
    EXPECT_EQ(scene.Grape(1).state, 1);
    // Opens play without the register and without a new entry; the same click that was ignored
    // above now pushes the grape in.
    scene.OnAction(L"a_start_mg_b42", 0);
    Click(Grape(1));
    EXPECT_EQ(scene.Grape(1).state, 3);
    scene.OnAction(L"a_skip", 0);
    // Grape 1 was already in before the skip and stays in, so the skip sets the states outright
    // and does not toggle them.
    EXPECT_EQ(States(), (std::vector<int>{3, 1, 1, 3, 3, 1, 1, 3, 1, 3}));
    EXPECT_EQ(scene.IsActive(), 0);
    EXPECT_EQ(scene.Runs(L"a_Back_42MG1_complete"), 0) << "the data completes a skip";
    Click(Grape(2));
    EXPECT_EQ(scene.Grape(2).state, 1);
    scene.OnAction(L"a_back_start", 0);
    EXPECT_EQ(States(), std::vector<int>(10, 1));
}

}  // namespace switch_patterns_test
