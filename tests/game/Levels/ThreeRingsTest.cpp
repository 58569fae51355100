// The three rings driven headless: piece number m (2..18) has its click mesh on the scene
// point (60 m - 600, 0); the meshes turn with the pieces but stay where they are, and every
// model faces (0, 0, 1) before the start.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Levels/Level_36_MG.h"
#include "PuzzleSceneTest.h"

namespace three_rings_test {

using puzzle_scene::SAt;
constexpr float kPi = std::numbers::pi_v<float>;

// Spreads the pieces along a line, so one pointer position meets one mesh: piece 2 is at x = -480,
// piece 10 at 0 and piece 18 at 480.
SAt PiecePoint(int number) {
    return {60.0f * static_cast<float>(number) - 600.0f, 0.0f};
}

// Measures the turn from the starting direction: (0, 0, 1) gives 0 and (1, 0, 0) gives a quarter
// turn.
float Facing(const qmxgame::CStaticObject3D& model) {
    const qmxmath::Vec3 d = model.GetDirection3D();
    return std::atan2(d.x, d.z);
}

// The smaller size of an angle between -2 pi and 2 pi, the shorter way.
float Shorter(float a) {
    // Adding 3 pi keeps the value positive for `fmod` over the stated range. For 3 pi / 2 the sum
    // is 4.5 pi, the remainder pi / 2, and taking pi away gives -pi / 2, so the result is a
    // quarter turn.
    a = std::fmod(a + 3.0f * kPi, 2.0f * kPi) - kPi;
    return std::fabs(a);
}

// Names a piece by ring (1 to 3) and by index from 0 within the ring, while models and meshes
// carry one running number. The helpers below translate between the two.
class ThreeRingsTest : public puzzle_scene::PuzzleSceneTest<CLevel_36_MG> {
protected:
    ThreeRingsTest() {
        for (int m = 2; m <= 18; ++m) {
            scene.AddModel(qmxcore::FormatWide(L"S_Pazl_%.2d", m));
            // Second model of each piece, the highlight drawn while the pointer is on it.
            scene.AddModel(qmxcore::FormatWide(L"S_SelPazl_%.2d", m));
            scene.AddMesh(qmxcore::FormatWide(L"T_Pazl_%.2d", m), PiecePoint(m).x, 0.0f);
        }
        scene.AddModel(L"S_Podlojka");
    }
    // The register must be in place before the entry action. Without it the layout is still made,
    // but clicks wait for the start action.
    void Start(bool active = true) {
        if (active)
            Register(L"B36MGActiveNow", 1);
        scene.OnAction(L"a_back_start", 0);
    }
    static int Number(int ring, int k) { return CLevel_36_MG::FirstNumber(ring) + k; }
    const SRingPiece& Piece(int ring, int k) { return scene.Piece(ring, k); }
    qmxgame::CStaticObject3D& Model(int ring, int k) {
        return scene.Model(qmxcore::FormatWide(L"S_Pazl_%.2d", Number(ring, k)));
    }
    void ClickPiece(int ring, int k) { Click(PiecePoint(Number(ring, k))); }
    // Turns an angle back into a slot index; rounding absorbs float error. In the ring of eight, 7
    // pi / 4 gives slot 7.
    int SlotOf(int ring, int k) {
        const int n = CLevel_36_MG::RingSize(ring);
        return static_cast<int>(std::lround(Piece(ring, k).slotAngle * n / (2.0f * kPi)));
    }
    // The inverse of `SlotOf`, found by search. It gives -1 when no piece of the ring stands on
    // the slot.
    int PieceOnSlot(int ring, int slot) {
        for (int k = 0; k < CLevel_36_MG::RingSize(ring); ++k)
            if (SlotOf(ring, k) == slot)
                return k;
        return -1;
    }
    // Counts the pieces that can no longer be moved, over all three rings; `kPieces` means that
    // all are home.
    int Locked() {
        int locked = 0;
        for (const int ring : {1, 2, 3})
            for (int k = 0; k < CLevel_36_MG::RingSize(ring); ++k)
                locked += Piece(ring, k).movable == 0 ? 1 : 0;
        return locked;
    }
};

TEST_F(ThreeRingsTest, TheStartLayoutTurnsEveryPieceAwayAtOnce) {
    Start(false);
    EXPECT_EQ(scene.customRender, puzzle_scene::TNames{L"S_Podlojka 1"});
    // Entry k is the slot of piece k. The shorter rows are filled up with zeros, which the loop
    // does not read because it stops at the ring's size.
    const int expected[3][8] = {{2, 0, 1}, {1, 0, 5, 4, 3, 2}, {3, 6, 5, 0, 7, 2, 1, 4}};
    for (const int ring : {1, 2, 3})
        for (int k = 0; k < CLevel_36_MG::RingSize(ring); ++k) {
            const int n = CLevel_36_MG::RingSize(ring);
            EXPECT_EQ(SlotOf(ring, k), expected[ring - 1][k]) << "ring " << ring << " piece " << k;
            // Piece k belongs on slot k, so its home angle is k steps of the ring. No piece starts
            // at home, which is why all of them are movable.
            EXPECT_FLOAT_EQ(Piece(ring, k).homeAngle, k * 2.0f * kPi / n);
            EXPECT_FALSE(Piece(ring, k).IsTurning());
            EXPECT_EQ(Piece(ring, k).movable, 1);
            // The model shows the slot it was turned to.
            EXPECT_NEAR(Shorter(Facing(Model(ring, k))),
                        Shorter(Piece(ring, k).slotAngle - Piece(ring, k).homeAngle), 1e-4f);
            EXPECT_EQ(Model(ring, k).GetRender2D(), 1);
        }
    ClickPiece(3, 0);
    EXPECT_EQ(scene.SelectedPiece(), -1);
    // The same click is tried before and after this action, which shows that the action alone
    // opens play.
    scene.OnAction(L"a_start_mg_b36", 0);
    ClickPiece(3, 0);
    EXPECT_EQ(scene.SelectedPiece(), 0);
    EXPECT_EQ(scene.SelectedRing(), CLevel_36_MG::kOuter);
    EXPECT_EQ(scene.sounds, puzzle_scene::TNames{L"36_Klikaem_po_chasti"});
}

TEST_F(ThreeRingsTest, OnlyAPieceOfTheSameRingIsAPartner) {
    Start();
    ClickPiece(3, 0);
    // With an outer piece chosen, neither a piece of another ring nor the chosen piece itself is
    // taken. The choice stays and no second sound plays.
    ClickPiece(2, 0);
    ClickPiece(3, 0);
    EXPECT_EQ(scene.SelectedPiece(), 0);
    EXPECT_EQ(scene.SelectedRing(), CLevel_36_MG::kOuter);
    EXPECT_EQ(scene.sounds.size(), 1u);
    EXPECT_FALSE(Piece(2, 0).IsTurning());
    // Outer pieces 0 and 4 stand on slots 3 and 7: half a circle each, in 0.5 s.
    const float from = Facing(Model(3, 0));
    ClickPiece(3, 4);
    EXPECT_EQ(scene.sounds.back(), L"36_Chasti_menyayutsya_mestami");
    EXPECT_EQ(scene.SelectedPiece(), -1);
    EXPECT_TRUE(Piece(3, 0).IsTurning());
    // The scene's choice is already empty, yet the piece keeps its own mark until its turn ends.
    EXPECT_EQ(Piece(3, 0).selected, 1);
    // Four slots of eight make half a circle, the longest a shorter-way turn can be.
    EXPECT_FLOAT_EQ(Piece(3, 0).turnTotal, kPi);
    ClickPiece(3, 1);
    EXPECT_EQ(scene.SelectedPiece(), -1) << "no clicks while a piece turns";
    Wait(0.2f);
    EXPECT_TRUE(Piece(3, 0).IsTurning());
    // The waits add up to the full 0.5 s, so the turn must end by then and not some frames later.
    Wait(0.3f);
    EXPECT_FALSE(Piece(3, 0).IsTurning());
    EXPECT_EQ(Piece(3, 0).selected, 0);
    EXPECT_NEAR(Shorter(Facing(Model(3, 0)) - from), kPi, 1e-4f);
    EXPECT_EQ(SlotOf(3, 0), 7);
    EXPECT_EQ(SlotOf(3, 4), 3);
}

TEST_F(ThreeRingsTest, APieceEndingATurnHomeLocksAndIsOutOfPlay) {
    Start();
    // Inner piece 0 stands on slot 2, piece 1 on slot 0: swapped, piece 0 comes home and
    // locks, piece 1 goes on to slot 2.
    ClickPiece(1, 0);
    ClickPiece(1, 1);
    Wait(0.6f);
    EXPECT_EQ(SlotOf(1, 0), 0);
    EXPECT_EQ(Piece(1, 0).movable, 0);
    EXPECT_EQ(Piece(1, 1).movable, 1);
    // One sound, because just one of the two swapped pieces came home.
    EXPECT_EQ(scene.Sounds(L"36_Chasti_zafiksirovalis"), 1);
    // A locked piece can be neither chosen nor hovered, so later swaps cannot take it away from
    // its slot.
    ClickPiece(1, 0);
    EXPECT_EQ(scene.SelectedPiece(), -1);
    EXPECT_EQ(Piece(1, 0).hover, 0);
    EXPECT_EQ(scene.Runs(L"a_Back_36_MG_complete"), 0);
}

TEST_F(ThreeRingsTest, TheNineSwapsUndoingTheStartCompleteOnce) {
    Start();
    int swaps = 0;
    for (const int ring : {3, 2, 1})
        for (int k = 0; k < CLevel_36_MG::RingSize(ring); ++k)
            while (SlotOf(ring, k) != k && swaps < 20) {
                // Each swap sends piece k to its own slot and the piece found there to k's old
                // one. In the inner ring, swapping 0 with 1 and then 1 with 2 is enough. The limit
                // of 20 keeps a swap that fails from looping for ever.
                const int other = PieceOnSlot(ring, k);
                ClickPiece(ring, k);
                ClickPiece(ring, other);
                Wait(0.6f);
                ++swaps;
            }
    // The start is built from cycles: two swaps undo the inner ring, three the middle and four the
    // outer, nine in all.
    EXPECT_EQ(swaps, 9);
    EXPECT_EQ(Locked(), CLevel_36_MG::kPieces);
    for (const int ring : {1, 2, 3})
        for (int k = 0; k < CLevel_36_MG::RingSize(ring); ++k)
            EXPECT_NEAR(Shorter(Facing(Model(ring, k))), 0.0f, 1e-4f);
    EXPECT_EQ(scene.Runs(L"a_Back_36_MG_complete"), 1);
    EXPECT_EQ(scene.IsActive(), 0);
    EXPECT_EQ(CurrentUser.PassedMiniGames, std::vector<std::wstring>{L"B36_MG"});
    // A skip after the win must add neither a completion nor a second entry to the passed list.
    scene.OnAction(L"a_skip", 0);
    Wait(0.6f);
    EXPECT_EQ(scene.Runs(L"a_Back_36_MG_complete"), 1);
    EXPECT_EQ(CurrentUser.PassedMiniGames.size(), 1u);
}

TEST_F(ThreeRingsTest, SkipTurnsEveryPieceHomeEvenMidTurnAndCompletesThroughTheTest) {
    Start();
    // Pieces 2 and 4 of the middle ring stand on slots 5 and 3, so neither would come home by this
    // swap. The skip has to redirect them while they turn.
    ClickPiece(2, 2);
    ClickPiece(2, 4);
    Wait(0.2f);
    ASSERT_TRUE(Piece(2, 2).IsTurning());
    scene.OnAction(L"a_skip", 0);
    scene.OnAction(L"a_skip", 0);
    // The game is recorded as passed at the skip itself, before the pieces have arrived; the
    // completion run is checked after the wait.
    EXPECT_EQ(CurrentUser.PassedMiniGames, std::vector<std::wstring>{L"B36_MG"});
    Wait(0.6f);
    for (const int ring : {1, 2, 3})
        for (int k = 0; k < CLevel_36_MG::RingSize(ring); ++k)
            EXPECT_NEAR(Shorter(Facing(Model(ring, k))), 0.0f, 1e-4f)
                << "ring " << ring << " piece " << k;
    EXPECT_EQ(scene.Runs(L"a_Back_36_MG_complete"), 1);
    EXPECT_EQ(CurrentUser.PassedMiniGames.size(), 1u);
}

TEST_F(ThreeRingsTest, TheMarkerDrawsEveryPieceAndTheHoveredHighlight) {
    Start();
    Frame(PiecePoint(Number(2, 1)));
    scene.ClearDraws();
    // A piece's own entry draws nothing, because the pieces are drawn together in the marker's
    // entry. Drawing them in both would show them twice.
    scene.DrawEntry(L"S_Pazl_05");
    EXPECT_EQ(scene.Draws(L"S_Pazl_05"), 0);
    scene.DrawEntry(L"S_Podlojka");
    for (int m = 2; m <= 18; ++m) {
        // The hovered piece and its highlight are each drawn twice. The other pieces are drawn
        // once, without a highlight.
        const bool hovered = m == Number(2, 1);
        EXPECT_EQ(scene.Draws(qmxcore::FormatWide(L"S_Pazl_%.2d", m)), hovered ? 2 : 1) << m;
        EXPECT_EQ(scene.Draws(qmxcore::FormatWide(L"S_SelPazl_%.2d", m)), hovered ? 2 : 0) << m;
    }
}

}  // namespace three_rings_test
