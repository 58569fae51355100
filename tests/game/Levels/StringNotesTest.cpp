// The notes on strings driven headless: note n's model and click mesh at x = 100 n, its
// height on z; the lever is the scene's, so its actions are sent as the scene would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "Levels/Level_2_MG.h"
#include "PuzzleSceneTest.h"

namespace string_notes_test {

using puzzle_scene::SAt;

class StringNotesTest : public puzzle_scene::PuzzleSceneTest<CLevel_2_MG> {
protected:
    StringNotesTest() {
        std::srand(11);
        for (int n = 1; n <= 6; ++n) {
            for (const wchar_t* name :
                 {L"S_Moneta1_%.2d", L"S_NotaZasvet_%.2d", L"S_Glow_%.2d", L"S_NotaRed_%.2d",
                  L"S_NotaOrange_%.2d", L"S_NotaGreen_%.2d"})
                scene.AddModel(qmxcore::FormatWide(name, n), {100.0f * n, 0.0f, 0.0f});
            scene.AddMesh(qmxcore::FormatWide(L"T_Nota_%.2d", n), 100.0f * n, 0.0f, 20.0f);
        }
        scene.OnAction(L"a_back_start", 0);
    }
    float Height(int n) { return scene.Note(n).main->GetPosition3D().z; }
    SAt NoteAt(int n) { return {100.0f * n, Height(n)}; }
    // Grabs note n, drags it to a height and lets go; frames until it has settled.
    void Drag(int n, float z) {
        // Press, ten moves and a release, with NoteAt giving the current height because the click
        // mesh moves with the note. The 0.5 s at the end let the note glide onto a height; before
        // that it counts as moving and cannot be grabbed.
        Frame(NoteAt(n), 'd');
        Frame(NoteAt(n));
        const float from = Height(n);
        for (int step = 1; step <= 10; ++step)
            Frame({100.0f * n, from + (z - from) * step / 10.0f});
        Frame({100.0f * n, z}, 'u');
        Wait(0.5f, {100.0f * n, z});
    }
    // A pull reaches the level as two actions 0.1 s apart. The times in the tests count from the
    // second, at which this method returns.
    void PullLever() {
        scene.OnAction(L"del_mouse_B2Dergalka", 0);
        Wait(0.1f);
        scene.OnAction(L"a_richag_cpp", 0);
    }
    std::vector<float> Heights() {
        std::vector<float> heights;
        for (int n = 1; n <= 6; ++n)
            heights.push_back(Height(n));
        return heights;
    }
};

TEST_F(StringNotesTest, TheNotesStartOnTheirHeights) {
    EXPECT_EQ(scene.customRender, puzzle_scene::TNames{L"S_Mebel1 1"});
    // The five heights are 25, -25, -75, -125 and -175, numbered 1 to 5 from the top in the string
    // sounds.
    EXPECT_EQ(Heights(), (std::vector<float>{-175, -125, 25, -125, -175, 25}));
    EXPECT_EQ(scene.Note(3).mesh->GetPosition3D().z, 25.0f) << "the click mesh moves along";
    EXPECT_EQ(scene.IsActive(), 1);
}

TEST_F(StringNotesTest, AReleaseSnapsToTheNearestHeight) {
    struct SCase {
        float release;
        float lands;
    } const cases[] = {
        // Each height reaches 29 either way: where two reach, the upper one takes the note.
        {-40.0f, -25.0f}, {-55.0f, -75.0f},  {-50.0f, -25.0f},
        {-53.0f, -25.0f}, {-100.0f, -75.0f}, {-160.0f, -175.0f},
        {-20.0f, -25.0f}, {24.0f, 25.0f},    {-174.0f, -175.0f},
    };
    // -25 reaches down to -54 and -75 up to -46. So -53 lands on -25 though -75 is closer, and
    // -55, 30 away from -25, lands on -75. The drags follow one another on the same note, each
    // starting where the last one landed.
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.release);
        Drag(4, c.release);
        EXPECT_EQ(Height(4), c.lands);
    }
}

TEST_F(StringNotesTest, ANoteCannotLeaveItsStringAndTheCursorStaysOnIt) {
    Frame(NoteAt(3), 'd');
    Frame({300.0f, 60.0f});
    EXPECT_EQ(Height(3), 25.0f) << "above the top the note stays";
    Frame({300.0f, -10.0f});
    EXPECT_EQ(Height(3), -10.0f);
    // A move past the end is refused rather than cut to the limit: the note keeps -10 and does not
    // go to -175.
    Frame({300.0f, -300.0f});
    EXPECT_EQ(Height(3), -10.0f) << "below the bottom the note stays";
    Frame({300.0f, -300.0f}, 'u');
    Wait(0.5f);
    // The snap goes by the note's height of -10, not the pointer's -300: -25 is 15 away, 25 is 35.
    EXPECT_EQ(Height(3), -25.0f);
}

TEST_F(StringNotesTest, AMovingOrLockedNoteOnlyComplains) {
    Frame(NoteAt(1), 'd');
    Frame({100.0f, -100.0f});
    Frame({100.0f, -100.0f}, 'u');
    EXPECT_EQ(scene.Note(1).moving, 1);
    scene.sounds.clear();
    Click({100.0f, -100.0f});
    EXPECT_EQ(scene.sounds, puzzle_scene::TNames{L"02_Pytaemsya_vzyat"});
    EXPECT_EQ(scene.IsDragging(), 0);
    Wait(0.5f);
    // Note 2 right when the lever sounds is locked.
    Drag(2, -75.0f);
    // -75 is note 2's target. The wait then outlasts the 4.5 s lever phase, so the refusal below
    // comes from the lock on a right note and not from the running phase.
    PullLever();
    Wait(4.6f);
    scene.sounds.clear();
    Click(NoteAt(2));
    EXPECT_EQ(scene.sounds, puzzle_scene::TNames{L"02_Pytaemsya_vzyat"});
    EXPECT_EQ(Height(2), -75.0f);
}

TEST_F(StringNotesTest, TheLeverStrikesEachStringOnceThenColoursAndReopens) {
    Drag(1, -125.0f);  // orange: its target is 25... two steps off makes red
    Drag(2, -75.0f);   // green
    Drag(3, -125.0f);  // orange: its target is -175
    PullLever();
    EXPECT_EQ(scene.IsLeverOpen(), 1);
    scene.sounds.clear();
    scene.runs.clear();
    // Long frames: two strings fall in one frame, each still sounds once and in order.
    float clock = 0.0f;
    // Eight frames of 0.4 s reach 3.2 s: past the last string at 2.5 s and short of the first
    // colour check at 3.5 s.
    while (clock < 3.0f) {
        Frame(puzzle_scene::kAway, '-', 0.4f);
        clock += 0.4f;
    }
    // Each name holds the string and the position of its note counted from the top: note 1 at -125
    // gives struna1_4, note 6 at 25 gives struna6_1.
    EXPECT_EQ(scene.sounds, (puzzle_scene::TNames{L"02_Igraet_struna1_4", L"02_Igraet_struna2_3",
                                                  L"02_Igraet_struna3_4", L"02_Igraet_struna4_4",
                                                  L"02_Igraet_struna5_5", L"02_Igraet_struna6_1"}));
    EXPECT_EQ(scene.Runs(L"a_start_molotochegi_from_cpp"), 1);
    EXPECT_EQ(scene.Runs(L"a_nota_01_red"), 0);  // 3.2 s
    Frame(puzzle_scene::kAway, '-', 0.4f);       // 3.6 s
    // The colour follows the distance from the target in steps of 50: none is green, one is
    // orange, two or more are red. Note 3 at -125 with target -175 is one step off; note 4 at -125
    // with target -25 is two.
    const puzzle_scene::TNames colours = {L"a_nota_01_red",    L"a_nota_02_green",
                                          L"a_nota_03_orange", L"a_nota_04_red",
                                          L"a_nota_05_orange", L"a_nota_06_red"};
    for (const std::wstring& colour : colours)
        EXPECT_EQ(scene.Runs(colour), 1) << qmxcore::ToUtf8(colour);
    Frame(puzzle_scene::kAway, '-', 0.4f);  // 4.0 s
    Frame(puzzle_scene::kAway, '-', 0.4f);  // 4.4 s
    for (const std::wstring& colour : colours)
        EXPECT_EQ(scene.Runs(colour), 3) << "checked at 3.5, 3.9 and 4.3 s";
    // The lever phase ends at 4.5 s, between this frame at 4.4 s and the next at 4.6 s.
    EXPECT_EQ(scene.Runs(L"a_open_richag_from_cpp"), 0);
    Frame(puzzle_scene::kAway, '-', 0.2f);  // 4.6 s
    EXPECT_EQ(scene.Runs(L"a_open_richag_from_cpp"), 1);
    EXPECT_EQ(scene.IsLeverOpen(), 0);
    EXPECT_EQ(scene.Runs(L"a_Back_2_MG_complete"), 0);
    // Dragging again, then a second pull sounds the strings again.
    Drag(1, 25.0f);
    PullLever();
    scene.sounds.clear();
    Wait(2.6f);
    // Note 1 now stands at 25, so the second pull sounds position 1 and not 4: the heights are
    // read anew for each pull.
    EXPECT_EQ(scene.Sounds(L"02_Igraet_struna1_1"), 1);
}

TEST_F(StringNotesTest, TheStringsSoundAtTheirMoments) {
    PullLever();
    scene.sounds.clear();
    const float moments[] = {0.15f, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f};
    std::vector<float> heard;
    float clock = 0.0f;
    while (clock < 2.6f) {
        // At most one entry is taken per frame, so two strings in one frame would leave fewer than
        // six and fail the size check. The clock holds the time before the frame, hence the
        // tolerance of about one frame.
        const size_t before = scene.sounds.size();
        Frame(puzzle_scene::kAway, '-', 0.01f);
        if (scene.sounds.size() > before)
            heard.push_back(clock);
        clock += 0.01f;
    }
    ASSERT_EQ(heard.size(), 6u);
    for (int n = 0; n < 6; ++n)
        EXPECT_NEAR(heard[n], moments[n], 0.011f) << n;
}

TEST_F(StringNotesTest, AllOnTargetAtTheLeverWinsOneSecondLater) {
    const float targets[] = {25.0f, -75.0f, -175.0f, -25.0f, -125.0f, -75.0f};
    for (int n = 1; n <= 6; ++n)
        Drag(n, targets[n - 1]);
    PullLever();
    scene.sounds.clear();
    // The win sound is asked for twice, once by 0.9 s and again by 1.1 s, when the completing
    // action has run too. The hammer phase is left out altogether.
    Wait(0.9f);
    EXPECT_EQ(scene.Runs(L"a_Back_2_MG_complete"), 0);
    EXPECT_EQ(scene.Sounds(L"02_Mini-igra_proidena"), 1);
    Wait(0.2f);
    EXPECT_EQ(scene.Runs(L"a_Back_2_MG_complete"), 1);
    EXPECT_EQ(scene.Runs(L"a_start_molotochegi_from_cpp"), 0);
    EXPECT_EQ(scene.Sounds(L"02_Mini-igra_proidena"), 2);
    EXPECT_EQ(CurrentUser.PassedMiniGames, std::vector<std::wstring>{L"B2_MG"});
    EXPECT_EQ(scene.IsActive(), 0);
    Wait(1.0f);
    EXPECT_EQ(scene.Runs(L"a_Back_2_MG_complete"), 1);
}

TEST_F(StringNotesTest, ASkipMovesTheNotesInOneSecondAndAsksForTheLever) {
    scene.OnAction(L"a_skip", 0);
    // The second skip must change nothing: the game is recorded once and the lever asked for once.
    scene.OnAction(L"a_skip", 0);
    EXPECT_EQ(CurrentUser.PassedMiniGames, std::vector<std::wstring>{L"B2_MG"});
    EXPECT_EQ(scene.IsSkipMode(), 1);
    Wait(0.5f);
    EXPECT_GT(Height(1), -175.0f);
    EXPECT_LT(Height(1), 25.0f);
    Wait(0.6f);
    EXPECT_EQ(Heights(), (std::vector<float>{25, -75, -175, -25, -125, -75}));
    EXPECT_EQ(scene.Runs(L"a_richag_for_skip"), 1);
    EXPECT_EQ(scene.IsSkipMode(), 0);
}

TEST_F(StringNotesTest, ASkipInTheLeverPhaseWaitsForItsEnd) {
    PullLever();
    Wait(1.0f);
    scene.OnAction(L"a_skip", 0);
    EXPECT_EQ(scene.IsSkipRequested(), 1);
    EXPECT_EQ(scene.IsSkipMode(), 0);
    // 4.4 s into the phase the notes have not moved. The skip is only remembered, and begins once
    // the lever reopens at 4.5 s.
    Wait(3.4f);
    EXPECT_EQ(scene.Runs(L"a_open_richag_from_cpp"), 0);
    EXPECT_EQ(Heights(), (std::vector<float>{-175, -125, 25, -125, -175, 25}));
    Wait(0.2f);
    EXPECT_EQ(scene.Runs(L"a_open_richag_from_cpp"), 1);
    EXPECT_EQ(scene.IsSkipMode(), 1);
    Wait(1.2f);
    EXPECT_EQ(Heights(), (std::vector<float>{25, -75, -175, -25, -125, -75}));
    EXPECT_EQ(scene.Runs(L"a_richag_for_skip"), 1);
}

// Each note's candle, its string's wave and its target's mark, placed where the scene put
// them (the candle and mark on the note's string, the wave part way up it).
class StringEffectsTest : public StringNotesTest {
protected:
    StringEffectsTest() {
        for (int n = 1; n <= 6; ++n) {
            scene.AddEffect(Candle(n), {0.0f, 5.0f, -300.0f});
            scene.AddEffect(Wave(n), {0.0f, 5.0f, -80.0f});
            scene.AddEffect(Mark(n), {0.0f, 5.0f, -300.0f});
        }
        // The base constructor has already started the level without effects, so a second start
        // lets it find and place them. They are added at x 0, away from every string, which shows
        // that the level sets x itself.
        scene.OnAction(L"a_back_start", 0);
    }
    static std::wstring Candle(int n) { return qmxcore::FormatWide(L"A_EffectSvechtnie%.2d", n); }
    static std::wstring Wave(int n) { return qmxcore::FormatWide(L"A_EffectVolnu%.2d", n); }
    static std::wstring Mark(int n) { return qmxcore::FormatWide(L"A_EffectNoti%.2d", n); }
    qmxmath::Vec3 At(const std::wstring& name) { return scene.effects.at(name)->GetPosition3D(); }
    int Updates(const std::wstring& name) { return scene.effects.at(name)->updates; }
};

TEST_F(StringEffectsTest, TheCandlesRideTheNotesTheWavesTheStringsTheMarksTheTargets) {
    const float targets[] = {25.0f, -75.0f, -175.0f, -25.0f, -125.0f, -75.0f};
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        const qmxmath::Vec3 note = scene.Note(n).main->GetPosition3D();
        EXPECT_EQ(At(Candle(n)).x, note.x);
        EXPECT_EQ(At(Candle(n)).z, note.z);
        EXPECT_EQ(At(Wave(n)).x, scene.Note(n).mesh->GetPosition3D().x);
        EXPECT_EQ(At(Wave(n)).z, -80.0f) << "the wave keeps its place on the string";
        EXPECT_EQ(At(Mark(n)).x, note.x);
        // The marks show where the notes belong, so they take x from the note and z from its
        // target; y stays at the 5 the scene gave.
        EXPECT_EQ(At(Mark(n)).z, targets[n - 1]);
        EXPECT_EQ(At(Mark(n)).y, 5.0f);
    }
    // A dragged note carries its candle, mid-drag and after the snap; the mark stays.
    Frame(NoteAt(4), 'd');
    Frame({400.0f, -60.0f});
    EXPECT_EQ(At(Candle(4)).z, -60.0f);
    Frame({400.0f, -60.0f}, 'u');
    Wait(0.5f);
    // -60 is out of reach of -25, which ends at -54, so the release snaps to -75.
    EXPECT_EQ(At(Candle(4)).z, -75.0f);
    EXPECT_EQ(At(Mark(4)).z, -25.0f);
    EXPECT_EQ(At(Wave(4)).z, -80.0f);
}

TEST_F(StringEffectsTest, TheWavesAndCandlesPlayOnlyWhileTheHammersStrike) {
    Wait(1.0f);
    Drag(2, -75.0f);
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(Updates(Candle(n)), 0) << n;
        EXPECT_EQ(Updates(Wave(n)), 0) << n;
    }
    PullLever();
    Wait(4.6f);
    EXPECT_EQ(scene.Runs(L"a_open_richag_from_cpp"), 1);
    const int during = Updates(Wave(1));
    // 4.5 s are 225 frames of 0.02 s; 220 leaves some slack. The same count then serves as the
    // measure for all the other waves and candles.
    EXPECT_GE(during, 220) << "a frame each through the 4.5 s of hammers";
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(Updates(Candle(n)), during) << n;
        EXPECT_EQ(Updates(Wave(n)), during) << n;
        EXPECT_EQ(Updates(Mark(n)), 0) << "the scene's marks are not the hammers' business";
    }
    Wait(1.0f);
    EXPECT_EQ(Updates(Wave(1)), during) << "back to dragging, the effects rest";
}

}  // namespace string_notes_test
