/*
 * Runs a puzzle of three rings whose pieces are swapped in pairs until each stands at its home
 * angle. StartPuzzle binds the pieces and shuffles them with instant swaps; UpdateLevel then
 * advances the turns and, when nothing turns, either reports completion or hands the cursor to
 * ClickStep. The first click picks a piece, the second swaps it with another of the same ring.
 * slotAngle says where a piece stands or is heading, homeAngle where it belongs, and StartTurn
 * makes a relative rotation out of the difference between two such angles.
 */
#include "Levels/Level_36_MG.h"

#include <cmath>
#include <numbers>

#include "Levels/PuzzleCommon.h"
#include "Player/SUserInfo.h"
#include "qmxcore/Format.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

namespace level_36_mg {

constexpr float kPi = std::numbers::pi_v<float>;

struct SStartSwap {
    int ring;
    int a;
    int b;
};
// a and b name pieces, not slots, so order counts in the inner ring: after 0-1 and 0-2, piece 0
// stands on slot 2, piece 1 on slot 0 and piece 2 on slot 1. Together the swaps leave no piece at
// home.
constexpr SStartSwap kStartSwaps[] = {
    {CLevel_36_MG::kOuter, 0, 3},  {CLevel_36_MG::kOuter, 2, 5},  {CLevel_36_MG::kOuter, 4, 7},
    {CLevel_36_MG::kOuter, 6, 1},  {CLevel_36_MG::kMiddle, 2, 5}, {CLevel_36_MG::kMiddle, 4, 3},
    {CLevel_36_MG::kMiddle, 0, 1}, {CLevel_36_MG::kInner, 0, 1},  {CLevel_36_MG::kInner, 0, 2}};

// The hit tests go outer ring first.
constexpr int kRingOrder[] = {CLevel_36_MG::kOuter, CLevel_36_MG::kMiddle, CLevel_36_MG::kInner};

}  // namespace level_36_mg

// The angle is relative. Model, highlight and hit mesh turn together, so the clickable area stays
// on the drawn piece.
void SRingPiece::Rotate(float angle) {
    if (model != nullptr)
        model->RotateAxisY(angle);
    if (highlight != nullptr)
        highlight->RotateAxisY(angle);
    if (mesh != nullptr)
        mesh->RotateAxisY(angle);
}

CLevel_36_MG::CLevel_36_MG(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_36_MG::~CLevel_36_MG() {
    Release();
}

int CLevel_36_MG::RingSize(int ring) {
    return ring == kOuter ? 8 : ring == kMiddle ? 6 : ring == kInner ? 3 : 0;
}

// Scene numbers run through the rings from the inside: 2 to 4 inner, 5 to 10 middle, 11 to 18
// outer.
int CLevel_36_MG::FirstNumber(int ring) {
    return ring == kOuter ? 11 : ring == kMiddle ? 5 : 2;
}

SRingPiece* CLevel_36_MG::Ring(int ring) {
    return ring == kOuter ? mOuter : ring == kMiddle ? mMiddle : ring == kInner ? mInner : nullptr;
}

const SRingPiece& CLevel_36_MG::Piece(int ring, int k) const {
    return const_cast<CLevel_36_MG*>(this)->Ring(ring)[k];
}

int CLevel_36_MG::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (SameName(name, L"a_back_start"))
        StartPuzzle();
    else if (SameName(name, L"a_start_mg_b36"))
        mActive = 1;
    else if (SameName(name, L"a_skip"))
        Skip();
    return 1;
}

void CLevel_36_MG::StartPuzzle() {
    mActive = 0;
    mSelectedPiece = -1;
    mSelectedRing = 0;
    for (const int ring : level_36_mg::kRingOrder) {
        const int n = RingSize(ring);
        for (int k = 0; k < n; ++k) {
            SRingPiece& piece = Ring(ring)[k];
            piece = SRingPiece();
            const int number = FirstNumber(ring) + k;
            piece.model = GetStaticObject(qmxcore::FormatWide(L"S_Pazl_%.2d", number));
            piece.highlight = GetStaticObject(qmxcore::FormatWide(L"S_SelPazl_%.2d", number));
            piece.mesh = GetTMesh(qmxcore::FormatWide(L"T_Pazl_%.2d", number));
            for (qmxgame::CStaticObject3D* part : {piece.model, piece.highlight})
                if (part != nullptr)
                    part->SetRender2D(1);
            // Pieces are spaced evenly, so middle piece 2 gets 2 * 2pi / 6, or 120 degrees. The
            // models are not moved here; they are taken to stand at home, and the swaps below turn
            // them from there.
            piece.slotAngle = piece.homeAngle =
                static_cast<float>(k) * 2.0f * level_36_mg::kPi / static_cast<float>(n);
        }
    }
    for (const level_36_mg::SStartSwap& swap : level_36_mg::kStartSwaps)
        Swap(swap.ring, swap.a, swap.b, true);
    SetCustomRender(L"S_Podlojka", 1);
    if (CurrentUser.LogicSaveInfo.GetSimpleState(L"find", L"B36MGActiveNow") == 1)
        mActive = 1;
}

void CLevel_36_MG::Skip() {
    AddPassedMiniGame(L"B36_MG");
    for (const int ring : level_36_mg::kRingOrder)
        for (int k = 0; k < RingSize(ring); ++k) {
            SRingPiece& piece = Ring(ring)[k];
            // A piece still turning ends that turn first: its model is not yet on its slot.
            if (piece.IsTurning()) {
                // With turnTotal 0.785 and turned 0.5, the remaining 0.285 is applied at once, in
                // the direction of turnRate.
                const float rest = piece.turnTotal - piece.turned;
                piece.Rotate(std::copysign(rest, piece.turnRate));
                piece.turned = piece.turnTotal;
            }
            StartTurn(piece, piece.slotAngle, piece.homeAngle, false);
            piece.slotAngle = piece.homeAngle;
        }
    mSelectedPiece = -1;
    mSelectedRing = 0;
}

// Sets up a turn along the shorter way round. On the outer ring, from slot 0 to slot 7 the
// difference is -7pi/4; adding a full turn gives pi/4, a single slot.
void CLevel_36_MG::StartTurn(SRingPiece& piece, float from, float to, bool instant) {
    float turn = from - to;
    if (std::fabs(turn) > level_36_mg::kPi)
        turn -= std::copysign(2.0f * level_36_mg::kPi, turn);
    if (instant) {
        piece.Rotate(turn);
        piece.turned = piece.turnTotal = 0.0f;
        return;
    }
    piece.turned = 0.0f;
    piece.turnTotal = std::fabs(turn);
    // The rate grows with the angle, so a long turn and a short one both take half a second.
    piece.turnRate = 2.0f * turn;
}

void CLevel_36_MG::Swap(int ring, int a, int b, bool instant) {
    SRingPiece* pieces = Ring(ring);
    const int n = RingSize(ring);
    if (pieces == nullptr || a < 0 || b < 0 || a >= n || b >= n || a == b)
        return;
    SRingPiece& first = pieces[a];
    SRingPiece& second = pieces[b];
    // Both turns are set up before the slot angles change hands, as each needs the other's old
    // angle.
    StartTurn(first, first.slotAngle, second.slotAngle, instant);
    StartTurn(second, second.slotAngle, first.slotAngle, instant);
    std::swap(first.slotAngle, second.slotAngle);
    if (!instant) {
        first.hover = second.hover = 0;
        first.selected = second.selected = 1;
    }
}

void CLevel_36_MG::UpdateTurn(SRingPiece& piece, float dt) {
    if (!piece.IsTurning())
        return;
    float step = piece.turnRate * dt;
    piece.turned += std::fabs(step);
    if (piece.turned >= piece.turnTotal) {
        // Takes the overshoot off the last step, or the error would build up in the relative
        // rotations. For a total of 0.785 in steps of 0.314, the third brings turned to 0.942, so
        // that step is cut to 0.157.
        step -= std::copysign(piece.turned - piece.turnTotal, step);
        piece.turned = piece.turnTotal;
        piece.selected = 0;
        if (piece.IsHome()) {
            piece.movable = 0;
            PlaySound(L"36_Chasti_zafiksirovalis", 1.0f, 0.0f, 0);
        }
    }
    piece.Rotate(step);
}

bool CLevel_36_MG::HitTest(SRingPiece& piece, qmxgame::CMouseCursor* cursor) {
    piece.hover = 0;
    if (piece.mesh == nullptr || piece.movable == 0 || cursor == nullptr ||
        !PointOnMesh(piece.mesh, CursorPoint(cursor)))
        return false;
    piece.hover = 1;
    cursor->SetCursor(L"cur_click", 0);
    return true;
}

void CLevel_36_MG::UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) {
    if (mActive != 0) {
        int turning = 0;
        int home = 0;
        for (const int ring : level_36_mg::kRingOrder)
            for (int k = 0; k < RingSize(ring); ++k) {
                SRingPiece& piece = Ring(ring)[k];
                UpdateTurn(piece, dt);
                if (piece.IsTurning())
                    ++turning;
                else if (piece.IsHome())
                    ++home;
            }
        // Home pieces are compared with kPieces only on a still board, so completion waits for the
        // last turn, including those started by Skip.
        if (turning == 0) {
            if (home == kPieces) {
                AddPassedMiniGame(L"B36_MG");
                RunAction(L"a_Back_36_MG_complete", 0, nullptr, -1);
                mActive = 0;
            } else {
                ClickStep(cursor);
            }
        }
    }
    CBaseLevel::UpdateLevel(dt, cursor);
}

void CLevel_36_MG::ClickStep(qmxgame::CMouseCursor* cursor) {
    const bool released = LeftButton(mGameCore, 4);
    // Once a piece is picked, the loop further down tests just its own ring, so hover left on the
    // other rings has to be cleared here.
    for (const int ring : level_36_mg::kRingOrder)
        for (int k = 0; k < RingSize(ring); ++k)
            Ring(ring)[k].hover = 0;
    if (mSelectedPiece < 0) {
        for (const int ring : level_36_mg::kRingOrder)
            for (int k = 0; k < RingSize(ring); ++k) {
                SRingPiece& piece = Ring(ring)[k];
                if (HitTest(piece, cursor) && released) {
                    piece.selected = 1;
                    piece.hover = 0;
                    mSelectedPiece = k;
                    mSelectedRing = ring;
                    PlaySound(L"36_Klikaem_po_chasti", 1.0f, 0.0f, 0);
                    return;
                }
            }
        return;
    }
    for (int k = 0; k < RingSize(mSelectedRing); ++k) {
        // The picked piece is not a target for itself; clicking it again changes nothing and it
        // stays picked.
        if (k == mSelectedPiece)
            continue;
        if (HitTest(Ring(mSelectedRing)[k], cursor) && released) {
            Swap(mSelectedRing, mSelectedPiece, k, false);
            PlaySound(L"36_Chasti_menyayutsya_mestami", 1.0f, 0.0f, 0);
            mSelectedPiece = -1;
            mSelectedRing = 0;
            return;
        }
    }
}
