/*
 * Runs a wire puzzle: the player clicks one end of a wire, then the other end of the same wire,
 * and the two are replaced by a whole one. Start reads from the scene which wires are already
 * whole, UpdateLevel calls Step while the puzzle is active, and Step uses Pick to find the clicked
 * end. mFirstKind is 0 with nothing selected, 1 after a first end and 2 after a second end. The
 * puzzle finishes when mJoined reaches kWires.
 */
#include "Levels/Level_47_MG_2.h"

#include "Levels/PuzzleCommon.h"
#include "qmxcore/Format.h"
#include "qmxcore/InputSystem.h"
#include "qmxgame/GameCore.h"

namespace level_47_mg_2 {

bool RightButtonDown(const qmxgame::CGameCore* core) {
    const qmxcore::CInputSystem* input = core != nullptr ? core->GetInputSystem() : nullptr;
    return input != nullptr && input->IsButton(1, 1);
}

}  // namespace level_47_mg_2

CLevel_47_MG_2::CLevel_47_MG_2(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_47_MG_2::~CLevel_47_MG_2() {
    Release();
}

int CLevel_47_MG_2::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (SameName(name, L"a_back_start")) {
        Start();
    } else if (SameName(name, L"a_skip")) {
        // Wires already joined are passed over, because Join would count them in mJoined a second
        // time. The completion is left to the next Step, which finds the count full.
        for (int n = 0; n < kWires; ++n)
            if (mFirstEnds[n].enabled == 1)
                Join(n);
    }
    return 1;
}

void CLevel_47_MG_2::Start() {
    mActive = 1;
    mFirstKind = 0;
    mSecondKind = 0;
    mSelected = -1;
    mJoined = 0;
    for (int n = 0; n < kWires; ++n) {
        mFirstEnds[n].mesh = GetTMesh(qmxcore::FormatWide(L"T_Provod%d-1", n + 1));
        mSecondEnds[n].mesh = GetTMesh(qmxcore::FormatWide(L"T_Provod%d-2", n + 1));
        // A wire the scene shows whole was joined in an earlier visit: its ends stay off.
        const int whole = IsObjVisible(qmxcore::FormatWide(L"S_CeliyProvod%d", n + 1)) ? 1 : 0;
        mFirstEnds[n].enabled = 1 - whole;
        mSecondEnds[n].enabled = 1 - whole;
        mJoined += whole;
    }
    // Solved in an earlier visit: nothing is left to join and the completion ran then.
    if (mJoined == kWires)
        mActive = 0;
}

void CLevel_47_MG_2::UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) {
    if (mActive == 1 && cursor != nullptr)
        Step(cursor);
    CBaseLevel::UpdateLevel(dt, cursor);
}

// Returns the index of the wire clicked, or -1, and records which end was hit as a side effect.
// With one end selected only ends of the other kind are tried, so clicking the selected end again
// gives -1 and leaves the selection alone. Where meshes overlap, the higher index wins.
int CLevel_47_MG_2::Pick(qmxgame::CMouseCursor* cursor) {
    if (!LeftButton(mGameCore, 1))
        return -1;
    const qmxmath::Vec3 point = CursorPoint(cursor);
    for (int n = kWires - 1; n >= 0; --n) {
        const bool tryFirst = mFirstKind == 0 || mFirstKind == 2;
        const bool trySecond = mFirstKind == 0 || mFirstKind == 1;
        if (tryFirst && mFirstEnds[n].enabled == 1 && PointOnMesh(mFirstEnds[n].mesh, point)) {
            if (mFirstKind == 0)
                mFirstKind = 1;
            else
                mSecondKind = 1;
            return n;
        }
        if (trySecond && mSecondEnds[n].enabled == 1 && PointOnMesh(mSecondEnds[n].mesh, point)) {
            if (mFirstKind == 0)
                mFirstKind = 2;
            else
                mSecondKind = 2;
            return n;
        }
    }
    return -1;
}

void CLevel_47_MG_2::Step(qmxgame::CMouseCursor* cursor) {
    if (level_47_mg_2::RightButtonDown(mGameCore)) {
        CancelSelection();
    } else if (mFirstKind != 0) {
        const int wire = Pick(cursor);
        // mSelected is at least 0 whenever mFirstKind is set, so a frame without a hit, where wire
        // is -1, cannot pass as a match.
        if (wire == mSelected)
            Join(wire);
        else if (wire >= 0)
            CancelSelection();
    } else {
        mSelected = Pick(cursor);
        if (mSelected >= 0)
            Fade(mFirstKind == 1 ? L"S_SelProvod%d-1" : L"S_SelProvod%d-2", mSelected, true);
    }
    if (mJoined >= kWires)
        FinishMiniGame(*this, mActive, L"a_Back_47_MG_2_complete", L"");
}

void CLevel_47_MG_2::CancelSelection() {
    // The fade comes before the reset because mFirstKind and mSelected name the object to hide.
    if (mFirstKind != 0 && mSelected >= 0)
        Fade(mFirstKind == 1 ? L"S_SelProvod%d-1" : L"S_SelProvod%d-2", mSelected, false);
    mFirstKind = 0;
    mSecondKind = 0;
    mSelected = -1;
}

// The wire's ends must still be enabled on entry, since nothing here stops a repeated call from
// raising mJoined again.
void CLevel_47_MG_2::Join(int wire) {
    PlaySound(L"47_Provoda_skruchivayutsya", 1.0f, 0.0f, 1);
    Fade(L"S_CeliyProvod%d", wire, true);
    Fade(L"S_Provod%d-1", wire, false);
    Fade(L"S_Provod%d-2", wire, false);
    CancelSelection();
    mFirstEnds[wire].enabled = 0;
    mSecondEnds[wire].enabled = 0;
    ++mJoined;
}

// The pattern needs exactly one %d, filled with wire + 1: wire 0 with S_CeliyProvod%d gives
// S_CeliyProvod1.
void CLevel_47_MG_2::Fade(const wchar_t* pattern, int wire, bool in) {
    SetObjVisible(qmxcore::FormatWide(pattern, wire + 1), in ? 1 : 0,
                  in ? L"alpha+_0.5" : L"alpha-_0.5", 0);
}
