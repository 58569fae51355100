// The symbol rings driven headless: outer position p on the class's ring (radius 209 round
// (-11, 60)) at p quarter turns, inner position p + 4 halfway to the centre; each part's click
// mesh on its own position, the centre button on the ring's middle.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Levels/Level_4_MG.h"
#include "PuzzleSceneTest.h"

namespace symbol_rings_test {

using puzzle_scene::SAt;

// The index is the part number used throughout these tests. Entry k here and entry k of the mesh
// table must mean the same part, because the constructor puts both at one point.
const wchar_t* const kModels[8] = {L"S_GolubSmall", L"S_ChertBig",  L"S_CherepSmall",
                                   L"S_angelSmall", L"S_GlolubBig", L"S_ChertSmall",
                                   L"S_CherepBig",  L"S_AngelBig"};
const wchar_t* const kMeshes[8] = {L"T_GolubSmall", L"T_ChertBig",  L"T_CherepSmall",
                                   L"T_angelSmall", L"T_GlolubBig", L"T_ChertSmall",
                                   L"T_CherepBig",  L"T_AngelBig"};

// The sine is subtracted, so the quarter turns go towards smaller z first. Position 0 is (198,
// 60), position 1 is (-11, -149), and position 4 is (93.5, 60), in the same column as position 0.
SAt PositionAt(int position) {
    const float radius = position < 4 ? 209.0f : 104.5f;
    const float angle = static_cast<float>(position % 4) * 3.14159265f / 2.0f;
    return {-11.0f + radius * std::cos(angle), 60.0f - radius * std::sin(angle)};
}
// Parts 0 to 3 belong on the inner positions and parts 4 to 7 on the outer ones. The mapping is
// its own inverse: part 1 belongs on position 5, and position 5 takes part 1.
int HomeOf(int part) {
    return part < 4 ? part + 4 : part - 4;
}
constexpr SAt kCentre{-11.0f, 60.0f};

class SymbolRingsTest : public puzzle_scene::PuzzleSceneTest<CLevel_4_MG> {
protected:
    SymbolRingsTest() {
        for (int k = 0; k < 8; ++k) {
            // Models and meshes begin at the home positions, not in the start arrangement, so a
            // model found elsewhere was moved by the scene.
            const SAt at = PositionAt(HomeOf(k));
            scene.AddModel(kModels[k], {at.x, 0.0f, at.z});
            scene.AddMesh(kMeshes[k], at.x, at.z);
        }
        scene.AddModel(L"S_Ctntr");
        scene.AddMesh(L"T_Centr", kCentre.x, kCentre.z);
        scene.AttachEpisode(nullptr, nullptr);
    }
    // The order matters: the first action lays out the parts, the second opens the puzzle for
    // clicks. After the first alone, clicks have no effect.
    void Start() {
        scene.OnAction(L"a_back_start", 0);
        scene.OnAction(L"a_startB4MG", 0);
    }
    // Indexed by position and holding part numbers, the reverse of `HomeOf`. A leading 6 means
    // that part 6 stands on outer position 0.
    std::vector<int> Arrangement() const {
        std::vector<int> parts;
        for (int p = 0; p < 8; ++p)
            parts.push_back(scene.PartAt(p));
        return parts;
    }
    qmxmath::Vec3 PartPosition(int part) { return scene.Model(kModels[part]).GetPosition3D(); }
    // A click on a mesh (-1 the centre), then frames until the move is done.
    void Move(int mesh) {
        // The click goes to the mesh's fixed place, whichever part stands there now. The number
        // therefore picks a column: mesh 1 lies on position 5 and swaps positions 1 and 5.
        Click(mesh < 0 ? kCentre : PositionAt(HomeOf(mesh)));
        Wait(1.1f);
    }
    // Keeps the runs that begin with the part-change prefix, in the order they happened, so
    // completion and other runs do not disturb the comparison.
    std::vector<std::wstring> PartChanges() const {
        std::vector<std::wstring> runs;
        for (const std::wstring& run : scene.runs)
            if (run.rfind(L"a_part_chage_", 0) == 0)
                runs.push_back(run);
        return runs;
    }
};

TEST_F(SymbolRingsTest, TheStartArrangementIsPlacedAndTheCentreDrawnInItsEntry) {
    Start();
    EXPECT_EQ(scene.customRender, puzzle_scene::TNames{L"S_Ctntr 1"});
    EXPECT_EQ(Arrangement(), (std::vector<int>{6, 7, 3, 2, 5, 4, 0, 1}));
    // One update is run before the models are measured, so the check covers where the parts are
    // really placed and not just the stored arrangement.
    scene.UpdateScene(0.02f, &cursor);
    for (int p = 0; p < 8; ++p) {
        const qmxmath::Vec3 at = PartPosition(scene.PartAt(p));
        EXPECT_NEAR(at.x, PositionAt(p).x, 0.01f) << p;
        EXPECT_NEAR(at.z, PositionAt(p).z, 0.01f) << p;
    }
    scene.DrawEntry(L"S_Ctntr");
    EXPECT_EQ(scene.Draws(L"S_Ctntr"), 1);
}

TEST_F(SymbolRingsTest, ClicksWaitForTheStartAndForIdle) {
    scene.OnAction(L"a_back_start", 0);
    Click(PositionAt(0));
    Wait(1.1f);
    EXPECT_EQ(Arrangement(), (std::vector<int>{6, 7, 3, 2, 5, 4, 0, 1})) << "not started";
    scene.OnAction(L"a_startB4MG", 0);
    Click(PositionAt(4));  // the inner mesh of column 0 swaps that column too
    EXPECT_EQ(scene.State(), 0);
    EXPECT_EQ(scene.sounds, puzzle_scene::TNames{L"04_Menyayutsya_mestami_chasti_2"});
    // Half way through the swap. The two clicks that follow must be dropped rather than queued, or
    // the final arrangement would show a second move.
    Wait(0.5f);
    Click(PositionAt(1));
    Click(kCentre);
    EXPECT_EQ(scene.sounds.size(), 1u) << "clicks during a swap are lost";
    Wait(0.6f);
    EXPECT_EQ(scene.State(), 3);
    // Positions 0 and 4 have exchanged parts 6 and 5; everything else is as at the start.
    EXPECT_EQ(Arrangement(), (std::vector<int>{5, 7, 3, 2, 6, 4, 0, 1}));
}

TEST_F(SymbolRingsTest, ASwapAndAQuarterTurnTakeOneSecondEach) {
    Start();
    struct SCase {
        int mesh;
        const char* what;
    } const cases[] = {{1, "a column swap"}, {-1, "a quarter turn"}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        Click(c.mesh < 0 ? kCentre : PositionAt(HomeOf(c.mesh)));
        // The two waits bracket one second: after 0.94 s the move must still be running, after
        // 1.04 s the scene must be idle again, which is state 3.
        Wait(0.94f);
        EXPECT_NE(scene.State(), 3);
        Wait(0.1f);
        EXPECT_EQ(scene.State(), 3);
    }
}

TEST_F(SymbolRingsTest, PartChangeNumbersFollowTheMove) {
    // After a swap of column a: a + 1 when part a came inside home, a + 5 when part a + 4
    // came outside home; after a turn: p + 1 for each outer position p holding part p.
    using TChanges = std::vector<std::wstring>;
    auto change = [](int n) { return qmxcore::FormatWide(L"a_part_chage_B14MG4_0%i", n); };
    struct SWalk {
        std::vector<int> meshes;
        // A turn moves each outer part to the next position and leaves the inner ones alone. The
        // first turn makes the outer ring 2, 6, 7, 3, so part 3 sits on position 3 and change 4
        // runs. In the second walk, swapping column 2 twice takes part 6 inside and out again,
        // which gives change 7.
        std::vector<TChanges> changes;
    } const walks[] = {
        {{-1, 1, 2, 3, -1, -1, 0, 1, 2, -1},
         {{change(4)},
          {},
          {},
          {change(4)},
          {},
          {change(1), change(2), change(3)},
          {change(1)},
          {change(2)},
          {change(3)},
          {}}},
        {{-1, -1, 2, 2}, {{change(4)}, {}, {}, {change(7)}}},
    };
    for (const SWalk& walk : walks) {
        Start();
        for (size_t m = 0; m < walk.meshes.size(); ++m) {
            // Cleared before each move, so a list holds the changes of that move alone.
            scene.runs.clear();
            Move(walk.meshes[m]);
            EXPECT_EQ(PartChanges(), walk.changes[m]) << "move " << m;
        }
    }
}

TEST_F(SymbolRingsTest, TheDemoMovesCompleteOnce) {
    Start();
    // These are the first nine moves of the first walk above. They leave the outer ring as 5, 6,
    // 7, 4 with the inner parts all home, so a single turn is missing.
    for (const int mesh : {-1, 1, 2, 3, -1, -1, 0, 1, 2})
        Move(mesh);
    EXPECT_EQ(scene.Runs(L"a_Back_4_MG_complete"), 0);
    Move(-1);
    EXPECT_EQ(Arrangement(), (std::vector<int>{4, 5, 6, 7, 0, 1, 2, 3}));
    EXPECT_EQ(scene.Runs(L"a_Back_4_MG_complete"), 1);
    EXPECT_EQ(CurrentUser.PassedMiniGames, std::vector<std::wstring>{L"B4_MG"});
    EXPECT_EQ(scene.IsActive(), 0);
    // Frames go on after the win, since a solved arrangement that was judged again would run the
    // completion twice.
    Wait(1.0f);
    EXPECT_EQ(scene.Runs(L"a_Back_4_MG_complete"), 1);
    EXPECT_EQ(scene.Model(kModels[0]).GetAlpha(), 1.0f) << "play leaves the alpha alone";
}

TEST_F(SymbolRingsTest, TheSkipFadesTheSolutionInAndKeepsItThroughTheSceneUpdate) {
    Start();
    // A swap first, so that the skip starts from an arrangement other than the one on entry.
    Move(2);
    scene.runs.clear();
    scene.OnAction(L"a_skipB4MG", 0);
    // The repeated skip must neither add a second entry to the passed list nor disturb the fade.
    scene.OnAction(L"a_skipB4MG", 0);
    EXPECT_EQ(CurrentUser.PassedMiniGames, std::vector<std::wstring>{L"B4_MG"});
    EXPECT_EQ(scene.Model(kModels[3]).GetAlpha(), 0.0f);
    // The fade takes about a second: half a second gives an alpha near 0.5, and the tolerance
    // allows for the frame steps.
    Wait(0.5f);
    EXPECT_NEAR(scene.Model(kModels[3]).GetAlpha(), 0.5f, 0.03f);
    Wait(0.6f);
    EXPECT_EQ(scene.IsActive(), 0);
    EXPECT_EQ(scene.Runs(L"a_Back_4_MG_complete"), 0) << "the skip runs no completion";
    // A cut-scene over the level runs its scene update again.
    scene.UpdateScene(0.02f, &cursor);
    EXPECT_EQ(Arrangement(), (std::vector<int>{4, 5, 6, 7, 0, 1, 2, 3}));
    // Checks the models as well as the arrangement, because the further update could move them
    // while the stored parts stayed right.
    for (int k = 0; k < 8; ++k) {
        const qmxmath::Vec3 at = PartPosition(k);
        EXPECT_NEAR(at.x, PositionAt(HomeOf(k)).x, 0.01f) << k;
        EXPECT_NEAR(at.z, PositionAt(HomeOf(k)).z, 0.01f) << k;
    }
}

}  // namespace symbol_rings_test
