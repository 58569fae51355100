// The stacked sliders driven headless: marker number n (models "S_Samolet_%.2d") stands at
// x = 100 n on its target height, the demo's targets; the class moves them to their starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Levels/Level_26_MG.h"
#include "PuzzleSceneTest.h"

namespace stacked_sliders_test {

using puzzle_scene::SAt;

// List index -> model number, and the targets in list order.
constexpr int kNumbers[5] = {4, 5, 2, 1, 3};
// List order is what the drag rule follows, not the model numbers or the x order: index 0 is model
// 4 with target 30, index 4 is model 3 with target 180.
constexpr float kTargets[5] = {30.0f, 150.0f, 100.0f, 60.0f, 180.0f};

class StackedSlidersTest : public puzzle_scene::PuzzleSceneTest<CLevel_26_MG> {
protected:
    StackedSlidersTest() {
        for (int i = 0; i < 5; ++i) {
            const int n = kNumbers[i];
            const float x = 100.0f * static_cast<float>(n);
            scene.AddModel(qmxcore::FormatWide(L"S_Samolet_%.2d", n), {x, 0.0f, kTargets[i]});
            scene.AddModel(qmxcore::FormatWide(L"S_PodsvetkaRubin_%.2d", n),
                           {x, 0.0f, kTargets[i]});
            scene.AddMesh(qmxcore::FormatWide(L"TM_Samolet_%.2d", n), x, kTargets[i], 10.0f);
            scene.AddModel(qmxcore::FormatWide(L"S_BybenchikVerh_%.2d", n), {x, 0.0f, 0.0f});
            scene.AddModel(qmxcore::FormatWide(L"S_PodsvetkaBybenhikV_%.2d", n), {x, 0.0f, 0.0f});
            scene.AddModel(qmxcore::FormatWide(L"S_BybenchikNiz_%.2d", n), {x, 0.0f, 0.0f});
            scene.AddModel(qmxcore::FormatWide(L"S_PodsvetkaBybenhikNiz_%.2d", n), {x, 0.0f, 0.0f});
        }
    }
    // The stored state must be set before a_back_start, which decides by it: 3 starts the game
    // playing, while 1 leaves it inactive until a_b26_start_mg.
    void Start(int pushState = 3) {
        CurrentUser.LogicSaveInfo.SetSimpleState(L"push", L"B26Samolet", pushState);
        scene.OnAction(L"a_back_start", 0);
    }
    float Height(int index) { return scene.Slider(index).Height(); }
    std::vector<float> Heights() {
        std::vector<float> heights;
        for (int i = 0; i < 5; ++i)
            heights.push_back(Height(i));
        return heights;
    }
    SAt On(int index) { return {100.0f * static_cast<float>(kNumbers[index]), Height(index)}; }
    // Takes marker `index` and draws the pointer by `by` in steps of at most 5, then lets go.
    void Drag(int index, float by, bool release = true) {
        const SAt from = On(index);
        Frame(from, 'd');
        // A drag of -7 gives ceil(1.4) = 2 steps of -3.5. Each position is counted from the grab
        // point, so rounding does not pile up over the steps.
        const int steps = static_cast<int>(std::ceil(std::fabs(by) / 5.0f));
        for (int s = 1; s <= steps; ++s)
            Frame({from.x, from.z + by * static_cast<float>(s) / static_cast<float>(steps)});
        if (release)
            Frame({from.x, from.z + by}, 'u');
    }
};

TEST_F(StackedSlidersTest, StartsAtTheStartHeightsWithTheStopsPlaced) {
    Start(1);
    ASSERT_EQ(scene.customRender, puzzle_scene::TNames{L"S_BybenchikNiz_01 1"});
    // Marker 2, at index 2, starts at 100, which is also its target; the others start off theirs.
    EXPECT_EQ(Heights(), (std::vector<float>{80.0f, 10.0f, 100.0f, 20.0f, 200.0f}));
    for (int i = 0; i < 5; ++i) {
        // The targets come from the heights the models were loaded at, so the level has to read
        // them before moving the markers to their starts.
        EXPECT_EQ(scene.Slider(i).target, kTargets[i]);
        const int n = kNumbers[i];
        EXPECT_EQ(scene.Model(qmxcore::FormatWide(L"S_PodsvetkaRubin_%.2d", n)).GetPosition3D().z,
                  Height(i));
        EXPECT_EQ(scene.meshes.at(qmxcore::FormatWide(L"TM_Samolet_%.2d", n))->GetPosition3D().z,
                  Height(i));
        EXPECT_EQ(scene.Model(qmxcore::FormatWide(L"S_BybenchikVerh_%.2d", n)).GetPosition3D().z,
                  288.0f);
        EXPECT_EQ(
            scene.Model(qmxcore::FormatWide(L"S_PodsvetkaBybenhikNiz_%.2d", n)).GetPosition3D().z,
            -149.0f);
    }
    EXPECT_EQ(scene.State(), CLevel_26_MG::kInactive) << "the store says 1, not 3";
    Drag(4, -20.0f);
    EXPECT_EQ(Height(4), 200.0f);
    scene.OnAction(L"a_b26_start_mg", 0);
    EXPECT_EQ(scene.State(), CLevel_26_MG::kPlaying);
}

TEST_F(StackedSlidersTest, MarkerTwoGlowsFromTheStartClimbingInAThirdOfASecond) {
    Start();
    auto& glow = scene.Model(L"S_PodsvetkaRubin_02");
    EXPECT_EQ(glow.GetAlpha(), 0.0f);
    int frames = 0;
    // The cap of 100 frames keeps a glow that never reaches full from hanging the test.
    while (glow.GetAlpha() < 1.0f && frames < 100) {
        Frame(puzzle_scene::kAway);
        ++frames;
    }
    // The glow gains 3 a second, 0.06 per frame of 0.02 s: 1 / 0.06 = 16.7, so the 17th frame
    // fills it.
    EXPECT_EQ(frames, 17);
    EXPECT_EQ(scene.Sounds(L"26_Zagorelsya_kristall"), 17) << "asked for in every frame";
    Wait(0.2f);
    EXPECT_EQ(scene.Sounds(L"26_Zagorelsya_kristall"), 17);
    EXPECT_EQ(scene.Model(L"S_PodsvetkaRubin_04").GetAlpha(), 0.0f);
    // Moved away, it fades at one a second.
    Drag(2, 20.0f);
    // The drag takes about 0.1 s off target and this wait 0.5 s, so the alpha falls from 1 to
    // about 0.4.
    Wait(0.5f);
    EXPECT_NEAR(glow.GetAlpha(), 0.4f, 0.03f);
}

TEST_F(StackedSlidersTest, AMarkerMovesWithEveryMarkerBeforeIt) {
    Start();
    Drag(0, 20.0f);
    EXPECT_EQ(Heights(), (std::vector<float>{100.0f, 10.0f, 100.0f, 20.0f, 200.0f}));
    EXPECT_EQ(scene.Sounds(L"26_Beremsya_za_samoletik"), 1);
    EXPECT_EQ(scene.Sounds(L"26_Otpuskaem_samoletik"), 1);
    EXPECT_EQ(scene.Dragged(), -1);
    Drag(4, -7.0f);
    // Index 0 moved alone because nothing precedes it; index 4 pulls all five down by 7, so 100
    // becomes 93 and 10 becomes 3.
    EXPECT_EQ(Heights(), (std::vector<float>{93.0f, 3.0f, 93.0f, 13.0f, 193.0f}))
        << "let go where it is: nothing snaps";
    EXPECT_EQ(scene.Runs(L"a_Back_26_MG_complete"), 0);
}

TEST_F(StackedSlidersTest, ABreachRefusesTheWholeMoveFlashesEachStopAndHoldsThePointer) {
    Start();
    // Down 60: index 1 (number 5) would reach -50 < -40 and index 3 (number 1) -40 < -11.
    const SAt from = On(4);
    Frame(from, 'd');
    Frame({from.x, from.z - 60.0f});
    // One breached stop is enough to refuse the move for all, even for indices 0, 2 and 4, which
    // had room.
    EXPECT_EQ(Heights(), (std::vector<float>{80.0f, 10.0f, 100.0f, 20.0f, 200.0f}));
    EXPECT_EQ(scene.Sounds(L"26_Camoletiki_uperlis"), 2);
    EXPECT_EQ(scene.GrabPoint().z, from.z) << "the pointer is held at the grab point";
    scene.ClearDraws();
    // The button is still down, but the pointer rests on the grab point, so no new move is tried
    // and the flash runs on undisturbed.
    Wait(0.48f, from);
    scene.DrawEntry(L"S_BybenchikNiz_01");
    for (const int n : {5, 1}) {
        auto& flash = scene.Model(qmxcore::FormatWide(L"S_PodsvetkaBybenhikNiz_%.2d", n));
        EXPECT_EQ(flash.draws, 1) << n;
        EXPECT_NEAR(flash.GetAlpha(), 1.0f, 0.01f) << "peaking at half a second";
    }
    EXPECT_EQ(scene.Draws(L"S_PodsvetkaBybenhikNiz_04"), 0);
    EXPECT_EQ(scene.Draws(L"S_PodsvetkaBybenhikV_03"), 0);
    Wait(0.6f, from);
    scene.ClearDraws();
    scene.DrawEntry(L"S_BybenchikNiz_01");
    EXPECT_EQ(scene.Draws(L"S_PodsvetkaBybenhikNiz_05"), 0) << "a one-second flash";
    // Up 15 past marker 4's own upper limit of 210.
    Frame({from.x, from.z + 15.0f});
    EXPECT_EQ(Height(4), 200.0f);
    // Index 4 would reach 215 and breaches its own stop; index 0 would only reach 95, so its stop
    // stays dark.
    EXPECT_GT(scene.Slider(4).upper->t, 0.0f);
    EXPECT_EQ(scene.Slider(0).upper->t, 0.0f);
    // Refused moves left the grab point where it was, so +5 counts from 200 and not from the
    // refused 215.
    Frame({from.x, from.z + 5.0f});
    EXPECT_EQ(Height(4), 205.0f) << "a move within the limits goes on";
}

TEST_F(StackedSlidersTest, TheDemoDragsReachEveryTargetAndCompleteOnce) {
    Start();
    // The highest index goes first, since each drag also shifts all lower ones. Start 80 10 100 20
    // 200; after index 4: 60 -10 80 0 180; after 3: 120 50 140 60; after 2: 80 10 100; after 1:
    // 220 150; after 0: 30. Each drag settles its own marker for good.
    const float moves[5][2] = {{4, -20.0f}, {3, 60.0f}, {2, -40.0f}, {1, 140.0f}, {0, -190.0f}};
    for (const auto& move : moves) {
        EXPECT_EQ(scene.Runs(L"a_Back_26_MG_complete"), 0);
        Drag(static_cast<int>(move[0]), move[1]);
    }
    EXPECT_EQ(Heights(), (std::vector<float>(kTargets, kTargets + 5)));
    EXPECT_EQ(scene.Sounds(L"26_Camoletiki_uperlis"), 0);
    EXPECT_EQ(scene.Runs(L"a_Back_26_MG_complete"), 1);
    EXPECT_EQ(scene.State(), CLevel_26_MG::kInactive);
    Wait(0.5f);
    EXPECT_EQ(scene.Runs(L"a_Back_26_MG_complete"), 1);
    EXPECT_TRUE(CurrentUser.PassedMiniGames.empty());
}

TEST_F(StackedSlidersTest, SkipGlidesEveryMarkerToItsTargetInOneSecond) {
    Start(0);
    scene.OnAction(L"a_skip", 0);
    Wait(0.5f);
    // Halfway through the second each marker is halfway: 200 to 180 passes 190, and 10 to 150
    // passes 80.
    EXPECT_NEAR(Height(4), 190.0f, 0.01f);
    EXPECT_NEAR(Height(1), 80.0f, 0.01f);
    EXPECT_EQ(scene.Runs(L"a_Back_26_MG_complete"), 0);
    Wait(0.52f);
    EXPECT_EQ(scene.Runs(L"a_Back_26_MG_complete"), 1);
    EXPECT_EQ(Heights(), (std::vector<float>(kTargets, kTargets + 5)));
    EXPECT_TRUE(CurrentUser.PassedMiniGames.empty());
}

}  // namespace stacked_sliders_test
