/*
 * Runs a puzzle of stones that each click flips between state 0 and 1 until all of them match
 * kPattern. The start action clears the states, fetches the click meshes and reads two flags from
 * the save store: whether clicks count, and whether the player knows the answer. UpdateLevel finds
 * the stone under the cursor and Switch flips it and checks the result.
 */
#include "Levels/Level_08_MG.h"

#include "Levels/PuzzleCommon.h"
#include "Player/SUserInfo.h"
#include "qmxcore/Format.h"
#include "qmxgame/MouseCursor.h"

CLevel_08_MG::CLevel_08_MG(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_08_MG::~CLevel_08_MG() {
    Release();
}

int CLevel_08_MG::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (SameName(name, L"a_back_start")) {
        mActive = 0;
        mKnows = 0;
        for (int n = 0; n < kStones; ++n) {
            mStates[n] = 0;
            mMeshes[n] = GetTMesh(qmxcore::FormatWide(L"T_Kamen_%.2d", n + 1));
        }
        const SLogicSaveInfo& store = CurrentUser.LogicSaveInfo;
        if (store.GetSimpleState(L"find", L"B8MGActiveNow") == 1)
            mActive = 1;
        if (store.GetSimpleState(L"find", L"B8MGKnowRight") == 1)
            mKnows = 1;
        SetCustomRender(L"Model_Name", 1);
    } else if (SameName(name, L"a_skip")) {
        mActive = 0;
    }
    return 1;
}

void CLevel_08_MG::UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) {
    if (mActive == 1 && cursor != nullptr) {
        const qmxmath::Vec3 point = CursorPoint(cursor);
        // mActive is tested again on each round, so the walk stops as soon as a click clears it.
        for (int n = 0; n < kStones && mActive == 1; ++n) {
            if (!PointOnMesh(mMeshes[n], point))
                continue;
            cursor->SetCursor(L"cur_click", 0);
            if (LeftButton(mGameCore, 4))
                Switch(n);
        }
    }
    CBaseLevel::UpdateLevel(dt, cursor);
}

void CLevel_08_MG::Switch(int index) {
    const int was = mStates[index];
    const int k = index + 1;
    // Green follows the new state and both red objects the old one: was = 0 shows green and hides
    // the reds.
    SetObjVisible(qmxcore::FormatWide(L"S_Green_%.2d", k), was == 0 ? 1 : 0, L"", 0);
    SetObjVisible(qmxcore::FormatWide(L"S_Red_%.2d", k), was, L"", 0);
    SetObjVisible(qmxcore::FormatWide(L"ten_Red_%.2d", k), was, L"", 0);
    PlaySound(was == 1 ? L"08_Knopka_krasnaya" : L"08_Knopka_zelenaya", 1.0f, 0.0f, 1);
    mStates[index] = was == 0 ? 1 : 0;
    // Without the knowledge flag the stone still flips, but the pattern is not compared, so a
    // correct layout does not finish the puzzle.
    if (mKnows == 0) {
        RunAction(L"a_text_dont_know_b8mg", 0, nullptr, -1);
        return;
    }
    for (int n = 0; n < kStones; ++n)
        if (mStates[n] != kPattern[n])
            return;
    FinishMiniGame(*this, mActive, L"a_Back_08_MG_complete", L"");
}

void CLevel_08_MG::RenderObject(SRenderObject& record) {
    RenderSkippingModelName(*this, record);
}
