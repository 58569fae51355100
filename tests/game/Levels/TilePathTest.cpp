// The tile path driven headless: cell (row r, column c) at the scene point (60 r, -60 c), tile
// n on the n-th cell of the class's path, the arrows' models made by the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "Levels/Level_10_MG.h"
#include "PuzzleSceneTest.h"

namespace tile_path_test {

using puzzle_scene::SAt;
using TChain = std::vector<std::pair<int, int>>;

// Rows run along x and columns along negative z, so up, which is +z, means one column less, and
// right, which is +x, means one row more. Tile 17 in cell (2, 4) therefore lies at (120, -240).
SAt CellAt(int row, int column) {
    return {60.0f * static_cast<float>(row), -60.0f * static_cast<float>(column)};
}

class TilePathTest : public puzzle_scene::PuzzleSceneTest<CLevel_10_MG> {
protected:
    // The tile models, click meshes and arrow models go in before the two start actions, so a
    // board started here already has its pieces. Tile numbers count from 1 while kPath counts from
    // 0, hence the n - 1. The arrows share one spot at x 400, away from the cells, which lets the
    // tests tell a placed arrow from an idle one.
    TilePathTest() {
        for (int n = 1; n <= CLevel_10_MG::kTiles; ++n) {
            const SAt at = CellAt(CLevel_10_MG::kPath[n - 1][0], CLevel_10_MG::kPath[n - 1][1]);
            scene.AddModel(qmxcore::FormatWide(L"A_Paz_%.2d", n), {at.x, 0.0f, at.z});
            scene.AddMesh(qmxcore::FormatWide(L"T_Paz_%.2d", n), at.x, at.z);
        }
        for (const wchar_t* arrow :
             {L"S_StrelkaUp", L"S_StrelkaRight", L"S_StrelkaDown", L"S_StrelkaLeft",
              L"S_StrelkaProgres_01", L"S_StrelkaProgres_02", L"S_StrelkaProgres_03"})
            scene.AddModel(arrow, {400.0f, 0.0f, 0.0f});
        scene.OnAction(L"a_back_start", 0);
        scene.OnAction(L"Level_10_MG_Start", 0);
    }
    const CLevel_10_MG::SCell& Cell(int row, int column) {
        return scene.Board().cells[row][column];
    }
    void ClickCell(int row, int column) { Click(CellAt(row, column)); }
    void ClickTile(int n) {
        ClickCell(CLevel_10_MG::kPath[n - 1][0], CLevel_10_MG::kPath[n - 1][1]);
    }
    // Which direction arrows show: up (+z), right (+x), down (-z), left (-x).
    std::vector<int> DirectionArrows() {
        std::vector<int> shown;
        for (const auto& arrow : scene.Board().directions)
            shown.push_back(arrow.visible);
        return shown;
    }
    // Counts by the lit flag, not by alpha, so a tile that has been put out but is still fading
    // already counts as dark. The centre is fixed and stays lit, so it is left out and an empty
    // chain gives 0.
    int LitTiles() {
        int lit = 0;
        for (const auto& row : scene.Board().cells)
            for (const auto& cell : row)
                lit += cell.lit != 0 && cell.fixed == 0 ? 1 : 0;
        return lit;
    }
};

TEST_F(TilePathTest, StartsWithTheCentreLitAndTheKindsAlongThePath) {
    ASSERT_EQ(scene.customRender, puzzle_scene::TNames{L"S_Shablon 1"});
    const auto& centre = Cell(2, 2);
    EXPECT_EQ(centre.kind, -1);
    EXPECT_EQ(centre.lit, 1);
    EXPECT_EQ(centre.fixed, 1);
    EXPECT_EQ(centre.mesh, nullptr);
    for (int n = 1; n <= CLevel_10_MG::kTiles; ++n) {
        const auto& cell = Cell(CLevel_10_MG::kPath[n - 1][0], CLevel_10_MG::kPath[n - 1][1]);
        // The kinds repeat 0, 1, 2, 3 along the path: tile 6 has 5 % 4 = 1 and tile 24 has 23 % 4
        // = 3. The centre's kind of -1 lies outside that range.
        EXPECT_EQ(cell.kind, (n - 1) % 4) << "tile " << n;
        EXPECT_EQ(cell.lit, 0);
    }
    EXPECT_EQ(scene.Board().kindDue, 0);
    EXPECT_EQ(scene.Board().kinds[0].visible, 1);
    EXPECT_EQ(scene.Board().kinds[1].visible, 0);
    EXPECT_EQ(scene.Board().kinds[1].base.x, 400.0f);
}

TEST_F(TilePathTest, TheFirstClickMayBeAnyKindZeroTileThenNeighboursOfTheKindDue) {
    // Tile 17 (kind 0) at (2, 4), far from tile 1.
    ClickTile(17);
    EXPECT_EQ(Cell(2, 4).lit, 1);
    EXPECT_EQ(scene.Board().kindDue, 1);
    EXPECT_EQ(scene.Board().kinds[1].visible, 1);
    EXPECT_EQ(scene.Board().kinds[0].visible, 0);
    EXPECT_EQ(scene.sounds, puzzle_scene::TNames{L"10_Klikaem_po_fishke"});
    // Up is (2, 3) tile 4, right (3, 4) tile 18, left (1, 4) tile 16; no cell below.
    EXPECT_EQ(DirectionArrows(), (std::vector<int>{1, 1, 0, 1}));
    // The arrow has left its idle spot at x 400 for the clicked cell: row 2 gives x 120 and column
    // 4 gives z -240.
    EXPECT_EQ(scene.Model(L"S_StrelkaUp").GetPosition3D(), (qmxmath::Vec3{120.0f, 0.0f, -240.0f}));
    // Tile 18 at (3, 4) is kind 1 and next to it; tile 17 is full by then.
    Wait(0.4f);
    ClickTile(18);
    EXPECT_EQ(scene.Board().chain, (TChain{{2, 4}, {3, 4}}));
    EXPECT_EQ(DirectionArrows(), (std::vector<int>{1, 1, 0, 0})) << "the lit way back is closed";
}

TEST_F(TilePathTest, AWrongClickPutsTheChainOutWithBothSounds) {
    struct SCase {
        const char* name;
        int tile;  // clicked after tiles 1 and 2
    };
    const SCase cases[] = {
        {"next to the last, wrong kind", 13},      // (0, 2) kind 0: kind 2 is due
        {"right kind, not next to the last", 15},  // (0, 4) kind 2
        {"the last tile again", 2},
    };
    // The cases share one board, so each relies on the reset made by the one before: tile 1 can
    // open a chain again because kind 0 is due once more. After tiles 1 and 2 kind 2 is due and
    // tile 2 is the last, which is what the three wrong clicks are measured against.
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClickTile(1);
        ClickTile(2);
        ASSERT_EQ(scene.Board().chain.size(), 2u);
        // Drops the sounds of the two accepted clicks, so the comparison below sees the wrong
        // click alone.
        scene.sounds.clear();
        ClickTile(c.tile);
        EXPECT_EQ(scene.sounds,
                  (puzzle_scene::TNames{L"10_Snimaetsya_podsvetka", L"10_Klikaem_po_fishke"}));
        EXPECT_TRUE(scene.Board().chain.empty());
        // A last row of -1 stands for no last tile, which frees the next click from the neighbour
        // rule.
        EXPECT_EQ(scene.Board().lastRow, -1);
        EXPECT_EQ(scene.Board().kindDue, 0);
        EXPECT_EQ(LitTiles(), 0);
        EXPECT_EQ(Cell(2, 2).lit, 1) << "the centre stays lit";
        EXPECT_EQ(DirectionArrows(), (std::vector<int>{0, 0, 0, 0}));
        Wait(0.3f);
        EXPECT_EQ(Cell(1, 1).alpha, 0.0f) << "the lit tiles fade out";
    }
}

TEST_F(TilePathTest, ALitTileNextToTheLastAndOfTheKindDueIsTakenAgain) {
    // Tile 1 (1, 1) k0, tile 10 (1, 0) k1, tile 11 (0, 0) k2, tile 12 (0, 1) k3, tile 1 again.
    for (const int n : {1, 10, 11, 12, 1})
        ClickTile(n);
    // The chain records clicks, not distinct cells, so (1, 1) stands in it twice. After tile 12 of
    // kind 3 the kind due wraps to 0, which tile 1 has, and taking it makes kind 1 due again.
    EXPECT_EQ(scene.Board().chain, (TChain{{1, 1}, {1, 0}, {0, 0}, {0, 1}, {1, 1}}));
    EXPECT_EQ(scene.Board().kindDue, 1);
    EXPECT_EQ(scene.Sounds(L"10_Snimaetsya_podsvetka"), 0);
}

TEST_F(TilePathTest, ThePathLightsTheFloorAndCompletesOnce) {
    ClickTile(2);  // kind 1 first: reset
    ASSERT_EQ(scene.Sounds(L"10_Snimaetsya_podsvetka"), 1);
    // There is no wait between the clicks: a tile is accepted while the ones before it are still
    // fading in.
    for (int n = 1; n <= CLevel_10_MG::kTiles; ++n)
        ClickTile(n);
    EXPECT_EQ(scene.Board().chain.size(), 24u);
    // Tile 24 is of kind 3. After an earlier kind 3 tile the due kind wraps to 0, but the last one
    // leaves it at 3.
    EXPECT_EQ(scene.Board().kindDue, 3) << "the last tile lit no further arrow";
    EXPECT_EQ(scene.Runs(L"Level_10_MG_Final_Effect"), 0) << "the last tile still fades in";
    Wait(0.4f);
    EXPECT_EQ(scene.Board().state, CLevel_10_MG::kSolved);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_GE(Cell(r, c).alpha, 0.99f);
    // The extra half second and the click give a second completion the chance to show itself; the
    // run count and the chain length must both stay as they were.
    Wait(0.5f);
    ClickTile(1);
    EXPECT_EQ(scene.Runs(L"Level_10_MG_Final_Effect"), 1);
    EXPECT_EQ(CurrentUser.PassedMiniGames, std::vector<std::wstring>{L"B10_MG"});
    EXPECT_EQ(scene.Board().chain.size(), 24u) << "no clicks once solved";
}

TEST_F(TilePathTest, SkipWalksThePathCellByCellWhateverTheState) {
    ClickTile(5);
    ClickTile(6);
    // The board is stopped first to show that the skip works on a board that takes no clicks. The
    // pass is recorded with the skip itself, before the walk along the path has begun.
    scene.OnAction(L"Level_10_MG_Stop", 0);
    scene.OnAction(L"a_skip", 0);
    EXPECT_EQ(CurrentUser.PassedMiniGames, std::vector<std::wstring>{L"B10_MG"});
    EXPECT_EQ(scene.Board().state, CLevel_10_MG::kAutoSolve);
    EXPECT_EQ(LitTiles(), 0) << "the chain was put out";
    // Each frame lights only the first cell of the path not yet full.
    std::vector<int> order;
    // Indexed by tile number from 1, so entry 0 is unused. It lets a tile enter the order in the
    // first frame that finds it lit, and not again in later frames.
    std::vector<bool> seen(CLevel_10_MG::kTiles + 1, false);
    // The cap of 400 frames ends the loop if the board fails to reach the solved state; the check
    // after it then reports that.
    for (int frame = 0; frame < 400 && scene.Board().state != CLevel_10_MG::kSolved; ++frame) {
        Frame(puzzle_scene::kAway);
        int litThisFrame = 0;
        for (int n = 1; n <= CLevel_10_MG::kTiles; ++n) {
            const auto& cell = Cell(CLevel_10_MG::kPath[n - 1][0], CLevel_10_MG::kPath[n - 1][1]);
            if (cell.lit != 0 && !seen[n]) {
                seen[n] = true;
                order.push_back(n);
                ++litThisFrame;
            }
        }
        EXPECT_LE(litThisFrame, 1);
    }
    std::vector<int> path(24);
    for (int n = 1; n <= 24; ++n)
        path[n - 1] = n;
    EXPECT_EQ(order, path);
    EXPECT_EQ(scene.Board().state, CLevel_10_MG::kSolved);
    Wait(0.1f);
    EXPECT_EQ(scene.Runs(L"Level_10_MG_Final_Effect"), 1);
    EXPECT_EQ(CurrentUser.PassedMiniGames.size(), 1u);
    EXPECT_GT(scene.Sounds(L"10_Klikaem_po_fishke"), 24) << "heard in every frame of a cell";
}

TEST_F(TilePathTest, ArrowsFadeInThenCreepFiveUnitsEveryHalfSecond) {
    ClickTile(1);
    auto& up = scene.Model(L"S_StrelkaUp");
    const qmxmath::Vec3 base = up.GetPosition3D();
    Frame(puzzle_scene::kAway);
    // One frame adds 0.14, so seven frames give 0.98 and the eighth reaches full alpha. The 0.14 s
    // wait below covers the other seven at 0.02 s a frame, and the arrow stays on its base until
    // then.
    EXPECT_NEAR(up.GetAlpha(), 0.14f, 1e-4f);
    EXPECT_EQ(up.GetPosition3D(), base);
    Wait(0.14f);
    float highest = 0.0f;
    bool wrapped = false;
    // Thirty frames of 0.02 s make 0.6 s, longer than the half-second creep, so the jump back to
    // the base must fall inside the loop. It shows as an offset smaller than the one a frame
    // before.
    for (int frame = 0; frame < 30; ++frame) {
        const float before = up.GetPosition3D().z - base.z;
        Frame(puzzle_scene::kAway);
        const float now = up.GetPosition3D().z - base.z;
        EXPECT_EQ(up.GetPosition3D().x, base.x);
        highest = std::max(highest, now);
        wrapped = wrapped || now < before;
    }
    EXPECT_LE(highest, 5.0f);
    EXPECT_GT(highest, 4.5f);
    EXPECT_TRUE(wrapped);
}

TEST_F(TilePathTest, AHiddenBoardRunsOnAndNoCursorRunsNothing) {
    scene.DrawEntry(L"S_Shablon");
    EXPECT_EQ(scene.Draws(L"A_Paz_01"), 1);
    EXPECT_EQ(scene.Draws(L"S_StrelkaUp"), 0);
    ClickTile(1);
    scene.ClearDraws();
    scene.DrawEntry(L"S_Shablon");
    EXPECT_EQ(scene.Draws(L"S_StrelkaUp"), 1);
    EXPECT_EQ(scene.Draws(L"S_StrelkaDown"), 1);
    EXPECT_EQ(scene.Draws(L"S_StrelkaProgres_01"), 1);
    EXPECT_EQ(scene.Draws(L"S_StrelkaProgres_02"), 0);
    // This action stops the drawing alone: the tile is no longer drawn, yet the next click still
    // lengthens the chain.
    scene.OnAction(L"Level_10_MG_Stop_Render", 0);
    scene.ClearDraws();
    scene.DrawEntry(L"S_Shablon");
    EXPECT_EQ(scene.Draws(L"A_Paz_01"), 0);
    ClickTile(2);
    EXPECT_EQ(scene.Board().chain.size(), 2u);
    const float alpha = Cell(1, 2).alpha;
    // Updates without a cursor leave the fade where it was, although 0.2 s would have moved a
    // running one.
    for (int frame = 0; frame < 10; ++frame)
        scene.UpdateLevel(0.02f, nullptr);
    EXPECT_EQ(Cell(1, 2).alpha, alpha);
    // Stopped, neither clicks nor fades run.
    scene.OnAction(L"Level_10_MG_Stop", 0);
    ClickTile(3);
    EXPECT_EQ(scene.Board().chain.size(), 2u);
    EXPECT_EQ(Cell(1, 2).alpha, alpha);
}

}  // namespace tile_path_test
