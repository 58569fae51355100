// The parchment jigsaw driven headless: piece n's home is a point of a 6 x 3 grid in the
// middle of the screen, its click mesh (20 units round) moves with it.
#include <gtest/gtest.h>

#include <algorithm>

#include "AppSetting.h"
#include "Levels/Level_12_MG17.h"
#include "PuzzleSceneTest.h"

namespace parchment_jigsaw_test {

using puzzle_scene::SAt;
using qmxmath::Vec3;

// Drives a jigsaw scene of 18 pieces through clicks, frames and named actions, and checks where
// pieces lie, their state and what the scene records. The fixture puts models and meshes at their
// homes before the scene starts; the start action then scatters them, or leaves them home when the
// game is already completed. Tests number pieces from 1, while the scene's carried piece and draw
// order count from 0. State 1 is a loose piece, 4 one flying home and 5 one at home.
Vec3 HomeOf(int n) {
    // The integer division and remainder pick row and column before the cast: piece 1 is at (-250,
    // 60), piece 8 at (-150, 0), piece 18 at (250, -60).
    return {-250.0f + 100.0f * static_cast<float>((n - 1) % 6), 0.0f,
            60.0f - 60.0f * static_cast<float>((n - 1) / 6)};
}

SAt AtPoint(const Vec3& v, float dx = 0.0f, float dz = 0.0f) {
    return {v.x + dx, v.z + dz};
}

class ParchmentJigsawTest : public puzzle_scene::PuzzleSceneTest<CLevel_12_MG17> {
protected:
    ParchmentJigsawTest() {
        for (int n = 1; n <= 18; ++n) {
            scene.AddModel(qmxcore::FormatWide(L"S_Part_%.2d", n), HomeOf(n));
            scene.AddMesh(qmxcore::FormatWide(L"T_Part_%.2d", n), HomeOf(n).x, HomeOf(n).z);
        }
    }
    // The register must be set before the start action; without it the scene ignores clicks until
    // its own start action comes.
    void Start(bool active = true) {
        if (active)
            Register(L"B12MG17Active", 1);
        scene.OnAction(L"a_back_start", 0);
    }
    Vec3 At(int n) { return scene.Piece(n).Position(); }
    // Takes piece n where it lies (5 units off its centre) and puts it down with the pointer
    // at `to` + that offset, so the piece lands on `to`.
    void Carry(int n, const Vec3& to) {
        // One click takes and the next puts down, so no piece may be in hand on entry, and no
        // loose piece may lie over this one or that one is taken instead.
        Click(AtPoint(At(n), 5.0f, 5.0f));
        Frame(AtPoint(to, 5.0f, 5.0f));
        Click(AtPoint(to, 5.0f, 5.0f));
    }
};

TEST_F(ParchmentJigsawTest, StartsScatteredAndWaitsForItsAction) {
    Start(false);
    EXPECT_EQ(scene.customRender, puzzle_scene::TNames{L"S_Part_01 1"});
    EXPECT_EQ(At(1), (Vec3{166.0f, 0.0f, -129.0f}));
    EXPECT_EQ(At(18), (Vec3{-103.0f, 0.0f, 319.0f}));
    for (int n = 1; n <= 18; ++n) {
        EXPECT_EQ(scene.Piece(n).state, 1);
        EXPECT_EQ(scene.Piece(n).home, HomeOf(n));
        EXPECT_EQ(scene.DrawOrder()[n - 1], n - 1);
    }
    Click(AtPoint(At(3)));
    EXPECT_EQ(scene.Carried(), -1);
    scene.OnAction(L"a_start_mg_b12mg17pergament", 0);
    Click(AtPoint(At(3)));
    EXPECT_EQ(scene.Carried(), 2);
    EXPECT_EQ(scene.sounds, puzzle_scene::TNames{L"12_Berem_kusochek"});
}

TEST_F(ParchmentJigsawTest, ASolvedParchmentStaysHomeAndInactive) {
    Register(L"B12MG17Completed", 1);
    Start();
    EXPECT_EQ(scene.IsActive(), 0);
    for (int n = 1; n <= 18; ++n) {
        EXPECT_EQ(At(n), HomeOf(n));
        EXPECT_EQ(scene.Piece(n).state, 5);
    }
}

TEST_F(ParchmentJigsawTest, ADropNearerThanThirtySnapsHomeAndAFartherOneStaysLooseOnTop) {
    Start();
    struct SDrop {
        float dx;
        float dz;
        bool snaps;
    };
    // The limit is on straight distance and is exclusive: (21, -21) is about 29.7 away and snaps,
    // exactly 30 does not.
    const SDrop drops[] = {
        {29.0f, 0.0f, true}, {21.0f, -21.0f, true}, {30.0f, 0.0f, false}, {0.0f, -40.0f, false}};
    int n = 1;
    int placed = 0;
    for (const SDrop& drop : drops) {
        const Vec3 to = HomeOf(n) + Vec3{drop.dx, 0.0f, drop.dz};
        Carry(n, to);
        EXPECT_EQ(scene.Carried(), -1);
        if (drop.snaps) {
            ++placed;
            EXPECT_EQ(At(n), HomeOf(n)) << "piece " << n;
            EXPECT_EQ(scene.Piece(n).state, 5);
        } else {
            EXPECT_EQ(At(n), to) << "piece " << n;
            EXPECT_EQ(scene.Piece(n).state, 1);
            // The last of the 18 slots is drawn last, hence on top.
            EXPECT_EQ(scene.DrawOrder()[17], n - 1) << "a loose drop goes on top";
        }
        EXPECT_EQ(scene.Placed(), placed);
        ++n;
    }
    EXPECT_EQ(scene.Sounds(L"12_Kladem_kusochek"), 4);
    // A piece at home is no longer taken.
    Click(AtPoint(HomeOf(1)));
    EXPECT_EQ(scene.Carried(), -1);
}

TEST_F(ParchmentJigsawTest, TheTopmostOfOverlappingLoosePiecesIsTakenAndLifts) {
    Start();
    // Piece 2 is put down on piece 5's spot: it is drawn later, so it is on top.
    Carry(2, At(5));
    // Both pieces lie under the pointer here; index 1 is piece 2, the one dropped last.
    Click(AtPoint(At(5)));
    EXPECT_EQ(scene.Carried(), 1);
    Wait(0.4f, AtPoint(At(2)));
    EXPECT_EQ(scene.Piece(2).lift, 1.0f);
    Click(AtPoint(At(2)));
    Wait(0.4f);
    EXPECT_EQ(scene.Piece(2).lift, 0.0f);
    // With piece 2 elsewhere the piece under it is taken.
    Carry(2, HomeOf(2) + Vec3{0.0f, 0.0f, 100.0f});
    Click(AtPoint(At(5)));
    EXPECT_EQ(scene.Carried(), 4);
}

TEST_F(ParchmentJigsawTest, TheEighteenthPieceCompletesOnce) {
    Start();
    for (int n = 1; n <= 18; ++n)
        Carry(n, HomeOf(n) + Vec3{3.0f, 0.0f, 3.0f});
    EXPECT_EQ(scene.Placed(), 18);
    EXPECT_EQ(scene.IsActive(), 0);
    EXPECT_EQ(scene.Runs(L"a_Back_12_MG17_complete"), 1);
    EXPECT_EQ(CurrentUser.PassedMiniGames, std::vector<std::wstring>{L"B12_MG17"});
    // Skipping after completion must neither run the completion again nor record the game twice.
    scene.OnAction(L"a_skip", 0);
    Wait(0.5f);
    EXPECT_EQ(scene.Runs(L"a_Back_12_MG17_complete"), 1);
    EXPECT_EQ(CurrentUser.PassedMiniGames.size(), 1u);
}

TEST_F(ParchmentJigsawTest, SkipFliesTheRestHomeWithTheKeyButNoCompletion) {
    Start();
    Carry(1, HomeOf(1));
    Click(AtPoint(At(4)));
    ASSERT_EQ(scene.Carried(), 3);
    // Read while the piece is still in hand, as the skip makes it fly from here.
    const Vec3 from = At(4);
    scene.OnAction(L"a_skip", 0);
    scene.OnAction(L"a_skip", 0);
    EXPECT_EQ(CurrentUser.PassedMiniGames, std::vector<std::wstring>{L"B12_MG17"});
    EXPECT_EQ(scene.Carried(), -1);
    EXPECT_EQ(scene.Piece(1).state, 5) << "a piece at home stays";
    // An eighth of a second covers half the way in a straight line; the 0.2 that follows is more
    // than the rest needs.
    Frame(puzzle_scene::kAway, '-', 0.125f);
    EXPECT_EQ(scene.Piece(4).state, 4);
    EXPECT_EQ(At(4), from + (HomeOf(4) - from) * 0.5f);
    Wait(0.2f);
    for (int n = 1; n <= 18; ++n)
        EXPECT_EQ(At(n), HomeOf(n)) << "piece " << n;
    EXPECT_EQ(scene.Runs(L"a_Back_12_MG17_complete"), 0) << "the scene's data completes";
    EXPECT_EQ(scene.IsActive(), 0);
}

TEST_F(ParchmentJigsawTest, LoosePiecesAreKeptInTheViewWhenDrawn) {
    // The view size is global, so it is put back at the end for the tests that follow.
    const float width = Width2D;
    const float height = Height2D;
    Width2D = 1280.0f;
    Height2D = 960.0f;
    Start();
    // Piece 17 lies at (453, 325); dropped past the right edge and the top it comes back.
    Carry(17, {900.0f, 0.0f, 600.0f});
    Carry(3, {-900.0f, 0.0f, -600.0f});
    // Forgets earlier draws, so the counts below come from the two DrawEntry calls alone.
    scene.ClearDraws();
    scene.DrawEntry(L"S_Part_02");
    EXPECT_EQ(scene.Draws(L"S_Part_02"), 0) << "only the first piece's record draws them";
    scene.DrawEntry(L"S_Part_01");
    // The view reaches 640 to each side and 480 up and down, but the height limits are uneven: 600
    // comes back to 450, and -600 below to -280.
    EXPECT_EQ(At(17), (Vec3{640.0f, 0.0f, 450.0f}));
    EXPECT_EQ(At(3), (Vec3{-640.0f, 0.0f, -280.0f}));
    for (int n = 1; n <= 18; ++n)
        EXPECT_EQ(scene.Draws(qmxcore::FormatWide(L"S_Part_%.2d", n)), 1) << "piece " << n;
    Width2D = width;
    Height2D = height;
}

}  // namespace parchment_jigsaw_test
