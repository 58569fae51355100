// The bell ropes driven headless: rope k hangs at (100 k, 0) with its click mesh there; the
// order is the class's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Levels/Level_5.h"
#include "PuzzleSceneTest.h"

namespace bell_ropes_test {

using puzzle_scene::SAt;

// Drives the rope puzzle of CLevel_5 frame by frame with a scripted pointer and checks rope
// heights, recorded sounds and the actions the scene runs. At gives the one spot shared by a
// rope's model, its click mesh and the pointer, so a click at At(k) is meant for rope k. Start
// must come before the first Pull, since clicks do nothing until the puzzle is playable. Pull then
// clicks and lets frames pass, and Height reads the result back from the model. Ropes pulled in
// order stay down until the fifth wins, while a wrong one sends them all up again.
SAt At(int k) {
    return {100.0f * static_cast<float>(k), 0.0f};
}

class BellRopesTest : public puzzle_scene::PuzzleSceneTest<CLevel_5> {
protected:
    // The models and meshes must exist before any action reaches the scene, which looks them up by
    // these two-digit names, such as O_Verevka1_03 for rope 3.
    BellRopesTest() {
        for (int k = 1; k <= 5; ++k) {
            scene.AddModel(qmxcore::FormatWide(L"O_Verevka1_%.2d", k), {At(k).x, 0.0f, 0.0f});
            scene.AddMesh(qmxcore::FormatWide(L"TM_Verevka_%.2d", k), At(k).x, At(k).z);
        }
    }
    // The register has to be set first, because a_back_start reads it on entry; without it the
    // scene stays inactive.
    void Start() {
        Register(L"open_game_mgverevka_b5fake", 1);
        scene.OnAction(L"a_back_start", 0);
    }
    // Height is the model's z: 0 while the rope hangs and exactly -49 once it has landed, so the
    // tests can compare floats for equality.
    float Height(int k) {
        return scene.Model(qmxcore::FormatWide(L"O_Verevka1_%.2d", k)).GetPosition3D().z;
    }
    std::vector<float> Heights() {
        std::vector<float> heights;
        for (int k = 1; k <= 5; ++k)
            heights.push_back(Height(k));
        return heights;
    }
    // A pull, then frames until the rope has landed.
    void Pull(int k) {
        // The pointer stays on the rope during the wait, because the scene advances only in frames
        // that have a cursor.
        Click(At(k));
        Wait(0.3f, At(k));
    }
};

TEST_F(BellRopesTest, PlayableByItsRegisterOrAction) {
    scene.OnAction(L"a_back_start", 0);
    // Custom drawing is switched on for the first rope's entry even when the puzzle is not yet
    // playable.
    EXPECT_EQ(scene.customRender, puzzle_scene::TNames{L"O_Verevka1_01 1"});
    EXPECT_EQ(scene.IsActive(), 0);
    Pull(3);
    EXPECT_EQ(Height(3), 0.0f);
    scene.OnAction(L"a_start_mgverevka_b5", 0);
    Pull(3);
    EXPECT_EQ(Height(3), -49.0f);
    CurrentUser = SUserInfo();
    Start();
    EXPECT_EQ(scene.IsActive(), 1);
    EXPECT_EQ(Height(3), 0.0f) << "every entry hangs the ropes up again";
}

TEST_F(BellRopesTest, AWrongPullLandsThenEveryRopeRises) {
    Start();
    Pull(3);
    EXPECT_EQ(scene.sounds,
              (puzzle_scene::TNames{L"05_Tyanem_verevku_vniz", L"05_Verevka_ostalas"}));
    scene.sounds.clear();
    // The order begins with 3, then 5, so rope 1 is wrong as the second pull.
    Click(At(1));
    // Rope 1 goes all the way down before anything rises.
    float lowest = 0.0f;
    bool roseEarly = false;
    for (int frame = 0; frame < 40; ++frame) {
        Frame(At(1));
        lowest = std::min(lowest, Height(1));
        // Flags a frame in which rope 3 has left -49 although rope 1 has not yet reached it. Since
        // lowest keeps the minimum, the check goes quiet for good once rope 1 has landed, and the
        // later rise does not trip it.
        roseEarly = roseEarly || (lowest > -49.0f && Height(3) > -49.0f);
    }
    EXPECT_EQ(lowest, -49.0f);
    EXPECT_FALSE(roseEarly);
    EXPECT_EQ(Heights(), std::vector<float>(5, 0.0f));
    EXPECT_EQ(scene.IsRising(), 0);
    EXPECT_EQ(scene.sounds,
              (puzzle_scene::TNames{L"05_Tyanem_verevku_vniz", L"05_Verevki_podnyalis"}));
    // The order starts again.
    for (int k : CLevel_5::kOrder)
        Pull(k);
    EXPECT_EQ(scene.Runs(L"a_win_mgverevka_b5"), 1);
}

TEST_F(BellRopesTest, APulledRopeIgnoresClicksAndTheFifthLandingWinsOnce) {
    Start();
    Pull(3);
    scene.sounds.clear();
    Pull(3);
    EXPECT_TRUE(scene.sounds.empty());
    for (int k : {5, 1, 4})
        Pull(k);
    // Ropes 3, 5, 1 and 4 are down by now, so this click starts the last pull, and the win must
    // wait for its landing.
    Click(At(2));
    EXPECT_EQ(scene.Runs(L"a_win_mgverevka_b5"), 0) << "not before the rope lands";
    EXPECT_GT(Height(2), -49.0f);
    Wait(0.3f, At(2));
    EXPECT_EQ(scene.Runs(L"a_win_mgverevka_b5"), 1);
    EXPECT_EQ(Heights(), std::vector<float>(5, -49.0f));
    EXPECT_EQ(scene.IsActive(), 0);
    // Further frames on the same rope show that the win action is not run a second time.
    Wait(1.0f, At(2));
    EXPECT_EQ(scene.Runs(L"a_win_mgverevka_b5"), 1);
    EXPECT_TRUE(CurrentUser.PassedMiniGames.empty());
}

TEST_F(BellRopesTest, WithoutACursorNothingAdvancesNotEvenTheSkip) {
    Start();
    Click(At(3));
    const float mid = Height(3);
    // These 30 frames add up to 0.6 s, twice the time Pull allows for a landing, yet the rope
    // stays where the click left it.
    for (int frame = 0; frame < 30; ++frame)
        Update(0.02f, nullptr);
    EXPECT_EQ(Height(3), mid);
    Wait(0.3f);
    scene.OnAction(L"a_skip", 0);
    for (int frame = 0; frame < 50; ++frame)
        Update(0.02f, nullptr);
    EXPECT_EQ(Height(1), 0.0f);
    EXPECT_EQ(scene.Runs(L"a_win_mgverevka_b5"), 0);
    // With the pointer back the rest go down in 0.5 s, then the win.
    Wait(0.4f);
    // At 0.4 of the 0.5 s a steady fall has covered about 39 of the 49 units: below -30 but not
    // landed. The next 0.14 s passes the end.
    EXPECT_EQ(scene.Runs(L"a_win_mgverevka_b5"), 0);
    EXPECT_LT(Height(1), -30.0f);
    Wait(0.14f);
    EXPECT_EQ(scene.Runs(L"a_win_mgverevka_b5"), 1);
    EXPECT_EQ(Heights(), std::vector<float>(5, -49.0f));
    // One sound is for rope 3 and one for the skip, whose four ropes share a single landing sound.
    EXPECT_EQ(scene.Sounds(L"05_Verevka_ostalas"), 2);
}

TEST_F(BellRopesTest, TheGlowOvershootsItsBoundsByAFrame) {
    Start();
    struct SStep {
        SAt at;
        float glow;
    };
    // With 0.3 s frames the glow gains 0.9 a step (3 per second) and loses 1.5 (5 per second). A
    // step is added whole and the bound only stops the next one, so it rests at 2.7 and at -0.3
    // instead of being cut to the bound.
    const SStep steps[] = {{At(1), 0.9f},
                           {At(1), 1.8f},
                           {At(1), 2.7f},
                           {At(1), 2.7f},
                           {puzzle_scene::kAway, 1.2f},
                           {puzzle_scene::kAway, -0.3f},
                           {puzzle_scene::kAway, -0.3f}};
    for (const SStep& step : steps) {
        Frame(step.at, '-', 0.3f);
        EXPECT_NEAR(scene.Rope(1).glow, step.glow, 1e-4f);
    }
    scene.ClearDraws();
    // Drawing the first rope's entry draws the whole set, so rope 5 appears once as well.
    scene.DrawEntry(L"O_Verevka1_01");
    EXPECT_EQ(scene.Draws(L"O_Verevka1_05"), 1);
}

}  // namespace bell_ropes_test
