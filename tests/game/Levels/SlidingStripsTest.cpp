// The pattern-strip lock driven headless: strip k's model at (100 k, 0, 40), button n's click
// mesh at (100 n - 450, -300).
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

#include "../Levels/PuzzleSceneTest.h"
#include "Levels/Level_35_MG1.h"

namespace sliding_strips_test {

using puzzle_scene::SAt;

constexpr float kBaseZ = 40.0f;
// Entry n - 1 holds the name of button n, so the numbers in ButtonAt, Press and the case table all
// rest on this order. Button 1, for instance, is KnopkaS_01, with three look models and the click
// mesh T_KnopkaS_01.
constexpr const wchar_t* kButtonNames[8] = {L"KnopkaS_01", L"KnopkaB_01", L"KnopkaB_03",
                                            L"KnopkaS_03", L"KnopkaB_02", L"KnopkaS_02",
                                            L"KnopkaS_04", L"KnopkaB_04"};

SAt ButtonAt(int n) {
    return {100.0f * static_cast<float>(n) - 450.0f, -300.0f};
}

using TIndices = std::array<int, 6>;

class SlidingStripsTest : public puzzle_scene::PuzzleSceneTest<CLevel_35_MG1> {
protected:
    SlidingStripsTest() {
        for (int k = 1; k <= 6; ++k)
            scene.AddModel(qmxcore::FormatWide(L"S_Uzor_%.2d", k),
                           {100.0f * static_cast<float>(k), 0.0f, kBaseZ});
        for (int n = 1; n <= 8; ++n) {
            for (const wchar_t* look : {L"S_%s", L"S_Sel%s", L"S_Push%s"})
                scene.AddModel(qmxcore::FormatWide(look, kButtonNames[n - 1]));
            scene.AddMesh(qmxcore::FormatWide(L"T_%s", kButtonNames[n - 1]), ButtonAt(n).x,
                          ButtonAt(n).z);
        }
        Enter();
    }
    // Each entry loads the scene anew: the strips stand where the file put them.
    void Enter() {
        // Once a_back_start has run, strip 1 stands 3 * 77 above kBaseZ, so a repeated entry must
        // first put the models back; otherwise it would begin from moved heights.
        for (int k = 1; k <= 6; ++k)
            scene.Model(qmxcore::FormatWide(L"S_Uzor_%.2d", k))
                .SetPosition3D({100.0f * static_cast<float>(k), 0.0f, kBaseZ});
        scene.OnAction(L"a_back_start", 0);
    }
    // The 0.8 s after each click outlasts a slide of about 0.67 s. A shorter wait would lose
    // presses, since clicks during a slide are ignored.
    void Press(std::initializer_list<int> buttons) {
        for (int n : buttons) {
            Click(ButtonAt(n));
            Wait(0.8f);
        }
    }
    TIndices Indices() const {
        TIndices indices{};
        for (int k = 1; k <= 6; ++k)
            indices[k - 1] = scene.Strip(k).index;
        return indices;
    }
    float Z(int k) { return scene.Model(qmxcore::FormatWide(L"S_Uzor_%.2d", k)).GetPosition3D().z; }
};

TEST_F(SlidingStripsTest, EachButtonStepsItsStripsWithTheWrap) {
    EXPECT_EQ(Indices(), (TIndices{3, 1, 3, 1, 3, 1}));
    EXPECT_FLOAT_EQ(Z(1), kBaseZ + 3 * 77.0f);
    // The strips are drawn from the custom draw of S_Kusok_01, so the model's own 2D rendering is
    // off.
    EXPECT_FALSE(scene.Model(L"S_Uzor_01").GetRender2D());
    EXPECT_EQ(scene.customRender, puzzle_scene::TNames{L"S_Kusok_01 1"});
    struct SCase {
        int button;
        TIndices after;
        std::array<float, 6> steps;  // Z moved, in steps of 77
    };
    // Buttons 1 to 4 step their strips forward and 5 to 8 step them back, with the index running 0
    // to 3. Button 2 takes strip 2 from 1 to 2 and strip 3 from 3 to 0, yet both move +1 step in
    // Z: the index wraps, the height does not.
    const SCase cases[] = {
        {1, {0, 1, 3, 1, 3, 1}, {1, 0, 0, 0, 0, 0}},
        {2, {3, 2, 0, 1, 3, 1}, {0, 1, 1, 0, 0, 0}},
        {3, {3, 1, 3, 2, 0, 1}, {0, 0, 0, 1, 1, 0}},
        {4, {3, 1, 3, 1, 3, 2}, {0, 0, 0, 0, 0, 1}},
        {5, {2, 0, 3, 1, 3, 1}, {-1, -1, 0, 0, 0, 0}},
        {6, {3, 1, 2, 1, 3, 1}, {0, 0, -1, 0, 0, 0}},
        {7, {3, 1, 3, 0, 3, 1}, {0, 0, 0, -1, 0, 0}},
        {8, {3, 1, 3, 1, 2, 0}, {0, 0, 0, 0, -1, -1}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.button);
        Enter();
        scene.sounds.clear();
        std::array<float, 6> before{};
        for (int k = 1; k <= 6; ++k)
            before[k - 1] = Z(k);
        Press({c.button});
        EXPECT_EQ(Indices(), c.after);
        for (int k = 1; k <= 6; ++k)
            EXPECT_FLOAT_EQ(Z(k), before[k - 1] + 77.0f * c.steps[k - 1]) << "strip " << k;
        EXPECT_EQ(scene.sounds,
                  (puzzle_scene::TNames{L"35_Nazhimaem_na_knopku_2", L"35_Otpuskaem_knopku_2"}));
    }
    // A forward wrap from 3 leaves the strip a whole period above base, which looks the same.
    Enter();
    Press({1});
    EXPECT_EQ(scene.Strip(1).index, 0);
    EXPECT_FLOAT_EQ(Z(1), kBaseZ + 4 * 77.0f);
}

TEST_F(SlidingStripsTest, ASlideEasesAndIgnoresTheButtonsUntilItEnds) {
    Click(ButtonAt(2));
    // Strips 2 and 3 slide together and finish in the same frame.
    int frames = 0;
    float last = Z(2);
    while (scene.Strip(2).Sliding()) {
        EXPECT_EQ(scene.Strip(3).Sliding(), true);
        EXPECT_GE(Z(2), last);
        last = Z(2);
        // Pressing another button mid-slide: not even its look changes.
        Frame(ButtonAt(4), frames % 2 == 0 ? 'd' : 'u');
        EXPECT_EQ(scene.Button(4).GetState(), 0);
        ++frames;
    }
    EXPECT_FALSE(scene.Strip(3).Sliding());
    // (1 - 0.0001) / 1.5 s in frames of 0.02 s.
    EXPECT_EQ(frames, 34);
    EXPECT_EQ(Indices(), (TIndices{3, 2, 0, 1, 3, 1}));
    EXPECT_EQ(scene.Sounds(L"35_Nazhimaem_na_knopku_2"), 1);
}

TEST_F(SlidingStripsTest, TheSolutionCompletesOnceAndTheSkipSlidesHome) {
    // Traced from 3 1 3 1 3 1: button 1 wraps strip 1 to 0; button 2 three times gives strip 2 = 0
    // and strip 3 = 2; button 3 three times gives strip 4 = 0 and strip 5 = 2; button 4 gives
    // strip 6 = 2. Two presses of 6 bring strip 3 to 0, and two of 8 bring strips 5 and 6 to 0.
    Press({1, 2, 2, 2, 3, 3, 3, 4, 6, 6, 8, 8});
    EXPECT_EQ(Indices(), (TIndices{0, 0, 0, 0, 0, 0}));
    Wait(0.5f);
    EXPECT_EQ(scene.Runs(L"a_Back_35_MG1_complete"), 1);
    EXPECT_EQ(scene.Active(), 0);
    Press({1});
    EXPECT_EQ(scene.Strip(1).index, 0) << "the buttons no longer react";
    EXPECT_EQ(scene.Runs(L"a_Back_35_MG1_complete"), 1);
    EXPECT_TRUE(CurrentUser.PassedMiniGames.empty());

    Enter();
    // The first half left one completion recorded, which would spoil the count of 0 below.
    scene.runs.clear();
    scene.OnAction(L"a_skip", 0);
    EXPECT_TRUE(scene.Strip(1).Sliding());
    Wait(1.0f);
    for (int k = 1; k <= 6; ++k)
        EXPECT_FLOAT_EQ(Z(k), kBaseZ) << "strip " << k;
    // The skip moves only the models: the indices keep their start values although every strip
    // stands at base.
    EXPECT_EQ(Indices(), (TIndices{3, 1, 3, 1, 3, 1})) << "the scene's skip data completes";
    EXPECT_EQ(scene.Runs(L"a_Back_35_MG1_complete"), 0);
}

TEST_F(SlidingStripsTest, EachStripIsDrawnAPeriodLowerAndHigherToo) {
    Click(ButtonAt(1));
    Wait(0.3f);
    const float mid = Z(1);
    scene.ClearDraws();
    scene.DrawEntry(L"S_Kusok_01");
    // Three draws are the strip's own place and one period of 4 * 77 = 308 below and above it. A
    // strip at rest, such as 6, gets the same.
    EXPECT_EQ(scene.Draws(L"S_Uzor_01"), 3);
    EXPECT_EQ(scene.Draws(L"S_Uzor_06"), 3);
    EXPECT_EQ(scene.Draws(L"S_KnopkaS_01"), 1);
    EXPECT_FLOAT_EQ(Z(1), mid) << "put back after the copies";
    scene.ClearDraws();
    scene.DrawEntry(L"S_Other");
    EXPECT_EQ(scene.Draws(L"S_Uzor_01"), 0);
}

}  // namespace sliding_strips_test
