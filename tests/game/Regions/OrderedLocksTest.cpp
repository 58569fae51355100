// The two ordered locks driven headless: the strongbox's four buttons that stay down and the
// harmonium's seven keys that spring back, each at (100 k, 0) of its close-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Levels/PuzzleSceneTest.h"
#include "Regions/Region_30_2.h"
#include "Regions/Region_45_1.h"

namespace ordered_locks_test {

using puzzle_scene::SAt;

SAt At(int k) {
    return {100.0f * static_cast<float>(k), 0.0f};
}

class StrongboxTest : public puzzle_scene::PuzzleSceneTest<CRegion_30_2> {
protected:
    // Button k needs three models, with two-digit numbers as in S_Knopka_02, and one click mesh
    // whose number has no padding, as in T_Knopka2.
    StrongboxTest() {
        for (int k = 1; k <= 4; ++k) {
            for (const wchar_t* name :
                 {L"S_KnopkaPush_%.2d", L"S_Knopka_%.2d", L"S_SelKnopka_%.2d"})
                scene.AddModel(qmxcore::FormatWide(name, k));
            scene.AddMesh(qmxcore::FormatWide(L"T_Knopka%d", k), At(k).x, At(k).z);
        }
    }
    // Both registers have to be in place before a_back_start, the action at which the tests see
    // the scene take them up. With note false nothing is cleared, so a test that enters twice
    // resets CurrentUser first, or the earlier registers would still count.
    void Enter(bool note) {
        if (note) {
            Register(L"test_zapiska_mg_b30", 1);
            Register(L"test_dont_win_game_b30r2", 1);
        }
        EXPECT_EQ(scene.OnAction(L"a_back_start", 0), 1);
    }
    // The extra frame moves the pointer off the button, so later checks see a press and not a
    // button still under the pointer.
    void Press(int k) {
        Click(At(k));
        Frame(puzzle_scene::kAway);
    }
    // Element k - 1 holds the flag of button k: {1, 0, 1, 0} means buttons 1 and 3 are down.
    std::vector<int> Pressed() const {
        std::vector<int> pressed;
        for (int k = 1; k <= 4; ++k)
            pressed.push_back(scene.Button(k).pressed);
        return pressed;
    }
};

TEST_F(StrongboxTest, WithoutTheNoteEveryPressAnswersAndIsUndone) {
    Enter(false);
    EXPECT_EQ(scene.customRender, puzzle_scene::TNames{L"S_Knopka_01 1"});
    EXPECT_EQ(scene.IsActive(), 1);
    // 3, 1, 4, 2 is the very order that opens the lock in the next test, so what fails here is the
    // missing note and not the order.
    for (int k : {3, 1, 4, 2}) {
        SCOPED_TRACE(k);
        // The sound list grows over the whole test. Clearing it lets the check below compare one
        // press and its reset as an exact list.
        scene.sounds.clear();
        Press(k);
        EXPECT_EQ(scene.Button(k).pressed, 1);
        EXPECT_EQ(scene.IsResetPending(), 1);
        // The two waits lie on either side of the 0.5 s freeze: after 0.4 s the button must still
        // be down, and 0.12 s later it must be up.
        Wait(0.4f);
        EXPECT_EQ(scene.Button(k).pressed, 1) << "frozen for 0.5 s";
        Wait(0.12f);
        EXPECT_EQ(scene.Button(k).pressed, 0);
        EXPECT_EQ(scene.sounds,
                  (puzzle_scene::TNames{L"30_Nazhimaem_na_knopku", L"30_Knopki_sbrosilis"}));
    }
    // Each of the four presses ran this action once. With the note a wrong press does not run it,
    // as the next test checks.
    EXPECT_EQ(scene.Runs(L"a_nugen_kod_b30r2"), 4);
    EXPECT_EQ(scene.Runs(L"a_win_game_b30r2"), 0) << "the order never opens it";
}

TEST_F(StrongboxTest, AWrongPressFreezesThenTheOrderStartsAgainAndOpensOnce) {
    Enter(true);
    // 3 and 1 are the first two steps of the order 3, 1, 4, 2, so both buttons stay down and no
    // reset is pending.
    Press(3);
    Press(1);
    EXPECT_EQ(Pressed(), (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(scene.IsResetPending(), 0);
    // A pressed button takes no second press.
    Press(3);
    // Two sounds for three presses: the repeated press on button 3 was silent, and it did not
    // count as a wrong step either, since button 2 is what starts the reset below.
    EXPECT_EQ(scene.Sounds(L"30_Nazhimaem_na_knopku"), 2);
    Press(2);
    EXPECT_EQ(scene.IsResetPending(), 1);
    // Button 4 would have been the right third step, but the freeze after the wrong button 2 comes
    // first. Button 2 itself stays down until the reset.
    Press(4);
    EXPECT_EQ(Pressed(), (std::vector<int>{1, 1, 1, 0})) << "frozen: the press is ignored";
    Wait(0.5f);
    EXPECT_EQ(Pressed(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(scene.Sounds(L"30_Knopki_sbrosilis"), 1);
    EXPECT_EQ(scene.Runs(L"a_nugen_kod_b30r2"), 0);

    // The reset also takes back the progress made, so the order is entered again from its first
    // step and not from the third.
    for (int k : {3, 1, 4})
        Press(k);
    EXPECT_EQ(scene.IsActive(), 1);
    Press(2);
    // The lock goes inactive with the last press, while the win action follows about 0.5 s later.
    // The waits below check the two moments apart.
    EXPECT_EQ(scene.IsActive(), 0);
    EXPECT_EQ(Pressed(), (std::vector<int>{1, 1, 1, 1}));
    Wait(0.4f);
    EXPECT_EQ(scene.Runs(L"a_win_game_b30r2"), 0);
    Wait(0.2f);
    // A further second with the pointer resting on button 1 must not run the win action again.
    Wait(1.0f, At(1));
    EXPECT_EQ(scene.Runs(L"a_win_game_b30r2"), 1);
    EXPECT_TRUE(CurrentUser.PassedMiniGames.empty());
}

TEST_F(StrongboxTest, HoverShowsTheLitButtonOnlyToWhoKnowsTheOrder) {
    // hover is the expected number of draws of the lit model of button 2, normal that of its plain
    // model. Without the note both are 0, so a hovered button is not drawn at all.
    struct SCase {
        bool note;
        int hover, normal;
    };
    for (const SCase& c : {SCase{false, 0, 0}, SCase{true, 1, 0}}) {
        SCOPED_TRACE(c.note);
        // Gives each case a user without registers, so that the note is known only where Enter
        // sets it.
        CurrentUser = SUserInfo();
        Enter(c.note);
        Frame(At(2));
        // The hover flag is set with or without the note; the two cases differ only in what is
        // drawn.
        EXPECT_EQ(scene.Button(2).hover, 1);
        scene.ClearDraws();
        scene.DrawEntry(L"S_Knopka_01");
        EXPECT_EQ(scene.Draws(L"S_SelKnopka_02"), c.hover);
        EXPECT_EQ(scene.Draws(L"S_Knopka_02"), c.normal);
        EXPECT_EQ(scene.Draws(L"S_Knopka_03"), 1) << "a button not hovered shows";
        scene.ClearDraws();
        // All buttons are drawn in the turn of S_Knopka_01, the entry given to SetCustomRender on
        // entering. The turn of another button's entry must add nothing, or buttons would be drawn
        // twice.
        scene.DrawEntry(L"S_Knopka_02");
        EXPECT_EQ(scene.Draws(L"S_Knopka_03"), 0) << "only at the marker";
    }
}

TEST_F(StrongboxTest, RegistersAndSkip) {
    // Solved before: inactive, presses do nothing, nothing drawn but pressed buttons.
    Register(L"test_zapiska_mg_b30", 1);
    // The value 3 marks the lock as solved, where Enter uses 1 for one still to be played. The
    // note is registered too, so it is this value that keeps the scene inactive.
    Register(L"test_dont_win_game_b30r2", 3);
    scene.OnAction(L"a_back_start", 0);
    EXPECT_EQ(scene.IsActive(), 0);
    Press(3);
    EXPECT_EQ(Pressed(), (std::vector<int>{0, 0, 0, 0}));
    scene.DrawEntry(L"S_Knopka_01");
    EXPECT_EQ(scene.Draws(L"S_Knopka_03"), 0);

    // Skip without the note: only deactivates.
    CurrentUser = SUserInfo();
    Enter(false);
    scene.OnAction(L"a_skip_buttons_b30_reg2", 0);
    Wait(1.0f);
    EXPECT_EQ(scene.IsActive(), 0);
    EXPECT_EQ(Pressed(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(scene.Runs(L"a_win_game_b30r2"), 0);

    // With the note: all down, the win after 0.5 s, once.
    CurrentUser = SUserInfo();
    Enter(true);
    // One button is already down when the skip comes, so the skip has to complete a lock that is
    // partly played.
    Press(3);
    scene.OnAction(L"a_skip_buttons_b30_reg2", 0);
    Frame(puzzle_scene::kAway);
    EXPECT_EQ(Pressed(), (std::vector<int>{1, 1, 1, 1}));
    // With the single frame before it this makes about 0.42 s, still short of the 0.5 s delay.
    Wait(0.4f);
    EXPECT_EQ(scene.Runs(L"a_win_game_b30r2"), 0);
    Wait(1.0f);
    EXPECT_EQ(scene.Runs(L"a_win_game_b30r2"), 1);
    // The run action plays again.
    scene.OnAction(L"a_run_minigame_b30_reg2", 0);
    EXPECT_EQ(scene.IsActive(), 1);
}

class HarmoniumTest : public puzzle_scene::PuzzleSceneTest<CRegion_45_1> {
protected:
    // The models are numbered two higher than the keys: key 1 is drawn by S_Klavisha_03 and key 7
    // by S_Klavisha_09, while the click meshes keep the key's own number.
    HarmoniumTest() {
        for (int k = 1; k <= 7; ++k) {
            scene.AddModel(qmxcore::FormatWide(L"S_Klavisha_%.2d", k + 2));
            scene.AddMesh(qmxcore::FormatWide(L"T_Klavisha_%.2d", k), At(k).x, At(k).z);
        }
    }
    void Enter(bool note) {
        if (note) {
            Register(L"test_zapiska_mg_b45", 1);
            Register(L"test_dont_win_game_b45r1", 1);
        }
        scene.OnAction(L"a_back_start", 0);
    }
    void Play(int k) { Click(At(k)); }
    // Unlike the strongbox's list of flags, this holds the numbers of the keys that are down, in
    // rising order, and is empty when all are up.
    std::vector<int> Down() const {
        std::vector<int> down;
        for (int k = 1; k <= 7; ++k)
            if (scene.Key(k).pressed != 0)
                down.push_back(k);
        return down;
    }
};

TEST_F(HarmoniumTest, WithoutTheNoteEveryKeyAnswersAndIsUndone) {
    Enter(false);
    EXPECT_EQ(scene.customRender, puzzle_scene::TNames{L"S_BlackStat 1"});
    Play(5);
    EXPECT_EQ(scene.sounds, puzzle_scene::TNames{L"45_Nazhimaem_klavishu_5"});
    EXPECT_EQ(scene.Runs(L"B45_R1_put_text"), 1);
    EXPECT_EQ(scene.IsResetPending(), 1);
    // With the note a key springs back after 0.3 s. Without it the key is still down at 0.4 s and
    // rises with the reset at 0.5 s.
    Wait(0.4f);
    EXPECT_EQ(Down(), std::vector<int>{5});
    Wait(0.14f);
    EXPECT_TRUE(Down().empty());
    EXPECT_EQ(scene.sounds.size(), 1u) << "the harmonium's reset is silent";
}

TEST_F(HarmoniumTest, KeysSpringBackAWrongKeyFreezesAndTheTuneWinsOnce) {
    Enter(true);
    Play(2);
    Wait(0.2f);
    EXPECT_EQ(Down(), std::vector<int>{2});
    Wait(0.12f);
    EXPECT_TRUE(Down().empty()) << "sprung back after 0.3 s";
    // Key 3 is wrong as the second key, so the freeze starts. Key 5, played during it, must make
    // no sound.
    Play(3);
    EXPECT_EQ(scene.IsResetPending(), 1);
    Play(5);
    EXPECT_EQ(scene.Sounds(L"45_Nazhimaem_klavishu_5"), 0) << "frozen";
    Wait(0.6f);
    EXPECT_EQ(scene.IsResetPending(), 0);
    EXPECT_TRUE(Down().empty());

    for (int k : CRegion_45_1::kOrder) {
        Play(k);
        // Longer than the 0.3 s a key stays down, so each key is up before the next is played.
        // After the last key the same wait also covers the delay before the win.
        Wait(0.36f);
    }
    EXPECT_EQ(scene.Runs(L"a_win_game_b45r1"), 1);
    EXPECT_EQ(scene.IsActive(), 0);
    Wait(1.0f, At(1));
    EXPECT_EQ(scene.Runs(L"a_win_game_b45r1"), 1);
    EXPECT_EQ(scene.Runs(L"B45_R1_put_text"), 0);
}

TEST_F(HarmoniumTest, TheWinComesAFewTenthsAfterTheLastKey) {
    Enter(true);
    // Plays the tune up to its last key, which is left for below so that the win can be timed from
    // that press alone.
    for (int n = 0; n < 6; ++n) {
        Play(CRegion_45_1::kOrder[n]);
        Wait(0.36f);
    }
    Play(CRegion_45_1::kOrder[6]);
    Wait(0.24f);
    EXPECT_EQ(scene.Runs(L"a_win_game_b45r1"), 0);
    Wait(0.06f);
    EXPECT_EQ(scene.Runs(L"a_win_game_b45r1"), 1);
}

TEST_F(HarmoniumTest, TheSkipPlaysTheTuneWithTheNoteAndOnlyStopsWithout) {
    Enter(false);
    scene.OnAction(L"a_skip_buttons_b45_reg1", 0);
    // With the note the skip's last sound comes at about 1.5 s, so 2 s of silence shows that no
    // tune was started.
    Wait(2.0f);
    EXPECT_EQ(scene.IsActive(), 0);
    EXPECT_TRUE(scene.sounds.empty());
    EXPECT_EQ(scene.Runs(L"a_win_game_b45r1"), 0);
    scene.DrawEntry(L"S_BlackStat");
    EXPECT_EQ(scene.Draws(L"S_Klavisha_03"), 0) << "an inactive lock shows no keys";

    CurrentUser = SUserInfo();
    Enter(true);
    scene.OnAction(L"a_skip_buttons_b45_reg1", 0);
    // The sound of step i comes in the first frame after 0.3 i s.
    std::vector<int> heardAt;
    for (int frame = 1; frame <= 100; ++frame) {
        // A frame is noted when the sound list has grown during it, which ties each step of the
        // tune to a frame number. The 100 frames cover 2 s.
        const size_t before = scene.sounds.size();
        Frame(puzzle_scene::kAway);
        if (scene.sounds.size() > before)
            heardAt.push_back(frame);
        if (frame == 1) {
            EXPECT_EQ(Down(), std::vector<int>{CRegion_45_1::kOrder[0]});
        }
    }
    // Frames of 0.02 s: just after 0, 0.3 ... 1.5 s (a frame either way for the sum's rounding).
    ASSERT_EQ(heardAt.size(), 6u);
    // Steps are 0.3 s, or 15 frames, apart: step 0 is due in frame 1, step 2 in frame 31 and step
    // 5 in frame 76.
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(heardAt[i], 15 * i + 1, 1) << "step " << i;
    EXPECT_EQ(scene.sounds.front(), L"45_Nazhimaem_klavishu_1");
    EXPECT_EQ(scene.Runs(L"a_win_game_b45r1"), 1);
    EXPECT_EQ(scene.KnowsOrder(), 0);
}

TEST_F(HarmoniumTest, SolvedBeforeStaysInactive) {
    Register(L"test_zapiska_mg_b45", 1);
    Register(L"test_dont_win_game_b45r1", 3);
    scene.OnAction(L"a_back_start", 0);
    EXPECT_EQ(scene.IsActive(), 0);
    Play(2);
    EXPECT_TRUE(scene.sounds.empty());
    // The run action starts the lock again even though the register still says it was solved.
    scene.OnAction(L"a_run_minigame_b45_reg1", 0);
    EXPECT_EQ(scene.IsActive(), 1);
}

}  // namespace ordered_locks_test
