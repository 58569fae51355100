// The balance driven headless: weight i rests at (100 i - 400, -300) and lies on the left pan
// at (60 i - 640, 100); mineral n rests at (100 n - 500, -500) and lies on the right pan at
// (55 n + 100, 100). Click meshes sit under each model and follow it.
#include <gtest/gtest.h>

#include <cmath>

#include "Levels/Level_41_MG25.h"
#include "PuzzleSceneTest.h"
#include "qmxcore/Format.h"

namespace balance_scale_test {

using puzzle_scene::SAt;

// Plays whole moves on the scale level: the constructor places the named models and click meshes,
// Start wakes the level, and the click helpers and waits carry items between their rest places and
// the pans. An item's State reads 0 at rest, 1 on its pan and 3 in flight. Mass joins a pan on
// arrival and leaves it on departure, the beam turns towards the heavier side, and a win is
// counted once equal pans of 37 have brought it nearly level. Start must come before the clicks,
// which have no effect until the game is active.
class BalanceScaleTest : public puzzle_scene::PuzzleSceneTest<CLevel_41_MG25> {
protected:
    BalanceScaleTest() {
        scene.AddModel(L"S_Perekladina", {0.0f, 0.0f, 200.0f});
        scene.AddModel(L"S_Strelka", {0.0f, 0.0f, 200.0f});
        scene.AddModel(L"S_ChashaL", {-350.0f, 0.0f, 100.0f});
        scene.AddModel(L"S_MebelLeft", {-350.0f, 0.0f, 100.0f});
        scene.AddMesh(L"T_ChashaL", -350.0f, 90.0f, 10.0f);
        scene.AddModel(L"S_ChashaR", {350.0f, 0.0f, 100.0f});
        scene.AddModel(L"S_MebelRight", {350.0f, 0.0f, 100.0f});
        scene.AddMesh(L"T_ChashaR", 350.0f, 90.0f, 10.0f);
        // Weights are numbered from 1 but their scene names carry the mass, so weight 4 of mass 5
        // becomes S_Girya_5. The masses must therefore be whole and distinct, or two weights would
        // share a name.
        for (int i = 1; i <= CLevel_41_MG25::kWeights; ++i) {
            const int mass = static_cast<int>(CLevel_41_MG25::kWeightMasses[i - 1]);
            const SAt home{100.0f * static_cast<float>(i) - 400.0f, -300.0f};
            const SAt pan{60.0f * static_cast<float>(i) - 640.0f, 100.0f};
            scene.AddModel(qmxcore::FormatWide(L"S_Girya_%d", mass), {home.x, 0.0f, home.z});
            scene.AddModel(qmxcore::FormatWide(L"S_TenGiri_%d", mass), {home.x, 0.0f, home.z});
            scene.AddMesh(qmxcore::FormatWide(L"T_Girya%d", mass), home.x, home.z);
            scene.AddModel(qmxcore::FormatWide(L"S_GiryaPlace_%d", mass), {pan.x, 0.0f, pan.z});
            scene.AddMesh(qmxcore::FormatWide(L"T_GiryaPlace_%d", mass), pan.x, pan.z);
        }
        // Minerals are named by number, not mass, padded to two digits: mineral 3 is S_Kamen_03.
        for (int n = 1; n <= CLevel_41_MG25::kMinerals; ++n) {
            const SAt home{100.0f * static_cast<float>(n) - 500.0f, -500.0f};
            const SAt pan{55.0f * static_cast<float>(n) + 100.0f, 100.0f};
            scene.AddModel(qmxcore::FormatWide(L"S_Kamen_%.2d", n), {home.x, 0.0f, home.z});
            scene.AddModel(qmxcore::FormatWide(L"S_TenKamen_%.2d", n), {home.x, 0.0f, home.z});
            scene.AddMesh(qmxcore::FormatWide(L"T_Kamen_%.2d", n), home.x, home.z);
            scene.AddModel(qmxcore::FormatWide(L"S_KamenChasha_%.2d", n), {pan.x, 0.0f, pan.z});
            scene.AddMesh(qmxcore::FormatWide(L"T_KamenChasha_%.2d", n), pan.x, pan.z);
        }
    }
    // The flag is registered before the start action so that it is already set when the level
    // starts. With active false the level starts but ignores clicks until
    // a_activate_minigame_b41mg25 arrives.
    void Start(bool active = true) {
        if (active)
            Register(L"B41MGActiveNow", 1);
        scene.OnAction(L"a_back_start", 0);
    }
    // Where a click mesh is now.
    SAt MeshAt(const std::wstring& name) {
        const qmxmath::Vec3 at = scene.meshes.at(name)->GetPosition3D();
        return {at.x, at.z};
    }
    // The button goes down away and comes up on the mesh, in a frame so short that a
    // flying item is still under the pointer.
    void ReleaseOn(const std::wstring& mesh) {
        Frame(puzzle_scene::kAway, 'd');
        // MeshAt runs after the first frame has moved things, so the pointer lands on the current
        // place. At 4 units of progress a second, 0.001 s moves an item by only 0.004 of its way.
        Frame(MeshAt(mesh), 'u', 0.001f);
    }
    // Clicks weight i (numbered from 1) where its current click mesh lies.
    void ClickWeight(int i) {
        const int mass = static_cast<int>(CLevel_41_MG25::kWeightMasses[i - 1]);
        // Only State 1 uses the pan mesh. A weight in flight, State 3, is still clicked through
        // the mesh of its resting model, which flies along with it.
        ReleaseOn(scene.Weight(i).State == 1 ? qmxcore::FormatWide(L"T_GiryaPlace_%d", mass)
                                             : qmxcore::FormatWide(L"T_Girya%d", mass));
    }
    void ClickMineral(int n) {
        ReleaseOn(scene.Mineral(n).State == 1 ? qmxcore::FormatWide(L"T_KamenChasha_%.2d", n)
                                              : qmxcore::FormatWide(L"T_Kamen_%.2d", n));
    }
    // Expects the items of both sets to be off the pans, since clicking one that already lies
    // there would send it home. Each wait of 0.3 s outlasts the quarter-second flight, so every
    // item has landed before the next click.
    void PutDemoSets() {
        for (const int i : CLevel_41_MG25::kSolutionWeights) {
            ClickWeight(i);
            Wait(0.3f);
        }
        for (const int n : CLevel_41_MG25::kSolutionMinerals) {
            ClickMineral(n);
            Wait(0.3f);
        }
    }
    int Completions() { return scene.Runs(L"a_Back_41_MG25_complete"); }
};

// The win and skip tests rely on these sums. The sets hold numbers counted from 1, hence the i - 1
// and n - 1 into the mass tables.
TEST_F(BalanceScaleTest, TheDemoSetsEachMake37) {
    float weights = 0.0f;
    for (const int i : CLevel_41_MG25::kSolutionWeights)
        weights += CLevel_41_MG25::kWeightMasses[i - 1];
    float minerals = 0.0f;
    for (const int n : CLevel_41_MG25::kSolutionMinerals)
        minerals += CLevel_41_MG25::kMineralMasses[n - 1];
    EXPECT_EQ(weights, 37.0f);
    EXPECT_EQ(minerals, 37.0f);
}

TEST_F(BalanceScaleTest, ClicksWaitForTheGameToBeActive) {
    Start(false);
    // The marker entry joins the custom render list only on activation, so the list also shows
    // whether the game has begun.
    EXPECT_TRUE(scene.customRender.empty());
    ClickWeight(4);
    Wait(0.5f);
    EXPECT_EQ(scene.Weight(4).State, 0);
    scene.OnAction(L"a_activate_minigame_b41mg25", 0);
    EXPECT_EQ(scene.customRender, puzzle_scene::TNames{L"A_PuhLetaet_03 1"});
    ClickWeight(4);
    Wait(0.5f);
    EXPECT_EQ(scene.Weight(4).State, 1);
    EXPECT_EQ(scene.Beam().Left.Mass, 5.0f);
}

TEST_F(BalanceScaleTest, AMoveTakesAQuarterSecondAndCountsOnArrival) {
    Start();
    ClickWeight(5);  // mass 10
    EXPECT_EQ(scene.sounds.back(), L"41_Klikaem_po_girke_1");
    Wait(0.24f);  // 12 steps of 0.08 after the click: 0.96
    EXPECT_EQ(scene.Weight(5).State, 3);
    EXPECT_EQ(scene.Beam().Left.Mass, 0.0f);
    // The thirteenth step takes the progress to 1.04, past the end, so the weight lands and its
    // mass counts in this very frame.
    Frame(puzzle_scene::kAway);
    EXPECT_EQ(scene.Weight(5).State, 1);
    EXPECT_EQ(scene.Beam().Left.Mass, 10.0f);
    ClickWeight(5);
    EXPECT_EQ(scene.sounds.back(), L"41_Klikaem_po_girke_0");
    EXPECT_EQ(scene.Beam().Left.Mass, 0.0f) << "a weight leaving the pan takes its mass";
    Wait(0.3f);
    EXPECT_EQ(scene.Weight(5).State, 0);
    // Compared exactly: a weight that has landed must sit on its home position, not merely near
    // it.
    EXPECT_EQ(scene.Model(L"S_Girya_10").GetPosition3D(), scene.Weight(5).Home);
}

// The two kinds turn differently when clicked in flight. A weight on its way to the pan turns back
// home, while a mineral on its way home turns back to the pan. The last digit of the sound name
// tells the direction: 0 for home, 1 for the pan.
TEST_F(BalanceScaleTest, InFlightAWeightGoesHomeAndAMineralToThePan) {
    Start();
    ClickWeight(7);
    Wait(0.1f);
    ASSERT_EQ(scene.Weight(7).State, 3);
    ClickWeight(7);
    EXPECT_EQ(scene.sounds.back(), L"41_Klikaem_po_girke_0");
    Wait(0.4f);
    EXPECT_EQ(scene.Weight(7).State, 0);
    EXPECT_EQ(scene.Beam().Left.Mass, 0.0f);

    ClickMineral(2);
    Wait(0.4f);
    ASSERT_EQ(scene.Mineral(2).State, 1);
    ClickMineral(2);
    Wait(0.1f);
    ASSERT_EQ(scene.Mineral(2).State, 3);
    ClickMineral(2);
    EXPECT_EQ(scene.sounds.back(), L"41_Klikaem_po_mineralu_1");
    Wait(0.4f);
    EXPECT_EQ(scene.Mineral(2).State, 1);
    EXPECT_EQ(scene.Beam().Right.Mass, 19.0f);
}

TEST_F(BalanceScaleTest, EqualPansOtherThan37StayLevelWithoutAWin) {
    Start();
    ClickWeight(3);  // 3
    Wait(0.3f);
    ClickWeight(4);  // 5
    Wait(0.3f);
    ClickMineral(1);  // 8
    // The two weights lay alone on the left and tilted the beam, so it needs time to swing back.
    // With 3 + 5 against 8 the difference is 0, yet equal pans alone must not win.
    Wait(6.0f);
    EXPECT_EQ(scene.Beam().Left.Mass, 8.0f);
    EXPECT_EQ(scene.Beam().Right.Mass, 8.0f);
    EXPECT_EQ(scene.Beam().Target, 0.0f);
    EXPECT_NEAR(scene.Beam().Angle, 0.0f, 1e-3f);
    EXPECT_EQ(Completions(), 0);
    EXPECT_EQ(scene.IsActive(), 1);
}

TEST_F(BalanceScaleTest, TheBeamTurnsOnlyWhenTheDifferenceChanges) {
    Start();
    ClickWeight(7);  // 20 on the left
    Wait(8.0f);
    EXPECT_EQ(scene.Beam().Target, SBalanceBeam::kTilt);
    // The full tilt is ten degrees in radians, positive when the left is heavier.
    EXPECT_NEAR(scene.Beam().Angle, 0.17453294f, 1e-4f);
    // The beam and the pans follow the angle.
    const float d = 215.0f * std::tan(scene.Beam().Angle);
    // With the full tilt, d is 215 * 0.1763, about 37.9, so the left pan sinks to about 62.1 and
    // the right one rises to about 137.9. Items on a pan shift by the same amount.
    EXPECT_NEAR(scene.Model(L"S_ChashaL").GetPosition3D().z, 100.0f - d, 1e-3f);
    EXPECT_NEAR(scene.Model(L"S_ChashaR").GetPosition3D().z, 100.0f + d, 1e-3f);
    EXPECT_NEAR(scene.Model(L"S_GiryaPlace_20").GetPosition3D().z, 100.0f - d, 1e-3f);
    ClickMineral(2);  // 19: still heavier on the left
    Wait(0.4f);
    EXPECT_EQ(scene.Beam().Difference, 1.0f);
    // The size of the difference does not matter, only its sign: 20 - 0 and 20 - 19 give the same
    // target. With 8 more on the right it is 20 - 27 = -7 and the target changes sign.
    EXPECT_EQ(scene.Beam().Target, SBalanceBeam::kTilt);
    ClickMineral(1);  // 8 more: the right is heavier
    Wait(8.0f);
    EXPECT_EQ(scene.Beam().Target, -SBalanceBeam::kTilt);
    EXPECT_NEAR(scene.Beam().Angle, -0.17453294f, 1e-4f);
}

TEST_F(BalanceScaleTest, TheDemoSetsWinOnceWhenTheBeamHasSettled) {
    Start();
    ClickWeight(1);  // a wrong weight, taken back
    Wait(0.3f);
    ClickWeight(1);
    Wait(0.3f);
    PutDemoSets();
    ASSERT_EQ(scene.Beam().Left.Mass, 37.0f);
    ASSERT_EQ(scene.Beam().Right.Mass, 37.0f);
    int frames = 0;
    // Stepping frame by frame stops right at the completion, so the checks below see the state of
    // that frame. The limit keeps a win that never comes from hanging the test.
    while (Completions() == 0 && frames < 1000) {
        Frame(puzzle_scene::kAway);
        ++frames;
    }
    ASSERT_EQ(Completions(), 1);
    EXPECT_LT(std::fabs(scene.Beam().Angle), 0.01f);
    EXPECT_EQ(scene.IsActive(), 0);
    for (const int n : CLevel_41_MG25::kSolutionMinerals)
        EXPECT_EQ(scene.Mineral(n).Hidden, 1);
    for (int n = 1; n <= CLevel_41_MG25::kMinerals; ++n)
        EXPECT_EQ(scene.Mineral(n).State, 0);
    // The weights are only starting home here, but their mass has already left the pan. The
    // minerals are back at State 0 at once, whereas the weights need the wait below to land.
    EXPECT_EQ(scene.Beam().Left.Mass, 0.0f);
    Wait(0.5f);
    for (const int i : CLevel_41_MG25::kSolutionWeights)
        EXPECT_EQ(scene.Weight(i).State, 0) << "weight " << i << " went home";
    // A skip after the win must not complete the game a second time.
    scene.OnAction(L"a_skip", 0);
    Wait(2.0f);
    EXPECT_EQ(Completions(), 1);
    EXPECT_TRUE(CurrentUser.PassedMiniGames.empty());
}

// With nothing on the pans the skip completes inside the action itself, before another frame runs.
TEST_F(BalanceScaleTest, SkipWithEmptyPansCompletesAtOnce) {
    Start();
    scene.OnAction(L"a_skip", 0);
    EXPECT_EQ(Completions(), 1);
    EXPECT_EQ(scene.IsActive(), 0);
    Wait(1.0f);
    EXPECT_EQ(Completions(), 1);
}

TEST_F(BalanceScaleTest, SkipSendsTheSetsAndCompletesWhenSettled) {
    Start();
    ClickWeight(6);  // 15, not in the answer
    ClickWeight(4);  // 5, in it
    // Both weights fly together and land within this wait, leaving 20 on the left.
    Wait(0.3f);
    ClickMineral(2);  // 19, not in it; still flying when the skip comes
    scene.OnAction(L"a_skip", 0);
    EXPECT_EQ(Completions(), 0);
    Wait(0.5f);
    EXPECT_EQ(scene.Beam().Left.Mass, 37.0f);
    EXPECT_EQ(scene.Beam().Right.Mass, 37.0f);
    EXPECT_EQ(scene.Mineral(2).State, 0) << "a wrong mineral in flight is sent home";
    EXPECT_EQ(scene.Weight(6).State, 0);
    // The masses are right after half a second, but the beam is still swinging, so completion has
    // to wait.
    EXPECT_EQ(Completions(), 0);
    Wait(10.0f);
    EXPECT_EQ(Completions(), 1);
    EXPECT_EQ(scene.IsSkipping(), 0);
}

TEST_F(BalanceScaleTest, TheBubblesFollowOnlyWhileTheirFlagIsSet) {
    Start();
    scene.OnAction(L"a_start_part_b41mg25", 0);
    EXPECT_EQ(scene.BubblesOn(), 1);
    Wait(0.1f);  // no stone animations here: nothing to follow, nothing breaks
    scene.OnAction(L"a_stop_part_b41mg25", 0);
    EXPECT_EQ(scene.BubblesOn(), 0);
    // This action sets both masses to 37 directly, without sending any item.
    scene.OnAction(L"a_skip_weight_on_b41mg25", 0);
    EXPECT_EQ(scene.Beam().Left.Mass, 37.0f);
    EXPECT_EQ(scene.Beam().Right.Mass, 37.0f);
    EXPECT_EQ(scene.Weight(1).State, 0) << "nothing moves";
}

TEST_F(BalanceScaleTest, TheMarkerDrawsRestingThenPanThenFlying) {
    Start();
    ClickWeight(5);
    Wait(0.4f);
    ClickWeight(2);
    Frame(puzzle_scene::kAway);
    // Earlier draws are dropped so that the counts come from the single DrawEntry call below. By
    // then weight 5 lies on the pan and weight 2 has just left its place.
    scene.ClearDraws();
    scene.DrawEntry(L"A_PuhLetaet_03");
    EXPECT_EQ(scene.Draws(L"S_GiryaPlace_10"), 1);
    EXPECT_EQ(scene.Draws(L"S_Girya_10"), 0);
    EXPECT_EQ(scene.Draws(L"S_Girya_2"), 1) << "in flight";
    EXPECT_EQ(scene.Draws(L"S_TenGiri_2"), 0);
    EXPECT_EQ(scene.Draws(L"S_Girya_1"), 1);
    EXPECT_EQ(scene.Draws(L"S_TenGiri_1"), 1);
    EXPECT_EQ(scene.Draws(L"S_Kamen_03"), 1);
    EXPECT_EQ(scene.Draws(L"S_MebelLeft"), 1);
}

}  // namespace balance_scale_test
