/*
 * Runs a puzzle in which grapes are pushed in or let out until they match kPushedIn. A grape's
 * state is 1 when out, 2 when out with the pointer over it and 3 when pushed in. OnAction binds
 * the models and meshes, UpdateLevel turns pointer hits into state changes, and Toggle tests for
 * the win. mActive gates input, and mKnows decides whether a correct pattern counts.
 */
#include "Levels/Level_42MG1.h"

#include "Levels/PuzzleCommon.h"
#include "Player/SUserInfo.h"
#include "qmxcore/Format.h"
#include "qmxgame/MouseCursor.h"

CLevel_42MG1::CLevel_42MG1(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_42MG1::~CLevel_42MG1() {
    Release();
}

int CLevel_42MG1::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (SameName(name, L"a_back_start")) {
        SetCustomRender(L"WS_Back", 1);
        for (int n = 0; n < kGrapes; ++n) {
            const int k = n + 1;
            SGrape& grape = mGrapes[n];
            grape.upModel = GetStaticObject(qmxcore::FormatWide(L"S_B42MGStatKn_%.2d", k));
            // Both names share one model, so states 1 and 2 look alike until a separate hover
            // model is bound here.
            grape.upHoverModel = grape.upModel;
            grape.downModel = GetStaticObject(qmxcore::FormatWide(L"S_B42MGNajataKn_%.2d", k));
            grape.mesh = GetTMesh(qmxcore::FormatWide(L"TM_B42Kn_%.2d", k));
            grape.state = 1;
        }
        mActive = 0;
        mKnows = 0;
        const SLogicSaveInfo& store = CurrentUser.LogicSaveInfo;
        if (store.GetSimpleState(L"find", L"B42MGWeKnowRight") == 1)
            mKnows = 1;
        // This saved state starts the puzzle at once; otherwise input waits for a_start_mg_b42.
        if (store.GetSimpleState(L"find", L"B43Lopatka") == 3)
            mActive = 1;
    } else if (SameName(name, L"a_skip")) {
        for (int n = 0; n < kGrapes; ++n)
            mGrapes[n].state = kPushedIn[n] ? 3 : 1;
        mActive = 0;
    } else if (SameName(name, L"a_start_mg_b42")) {
        mActive = 1;
    }
    return 1;
}

void CLevel_42MG1::UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) {
    const qmxmath::Vec3 point = CursorPoint(cursor);
    // mActive is tested again before each grape, so clearing it during a Toggle ends the scan.
    for (int n = 0; n < kGrapes && mActive == 1; ++n) {
        SGrape& grape = mGrapes[n];
        // Without a cursor nothing is hovered, which also returns a grape left in state 2 to state
        // 1.
        const bool over = cursor != nullptr && PointOnMesh(grape.mesh, point);
        if (over) {
            cursor->SetCursor(L"cur_click", 0);
            if (grape.state == 1)
                grape.state = 2;
        } else if (grape.state == 2) {
            grape.state = 1;
        }
        if (over && LeftButton(mGameCore, 1))
            Toggle(n);
    }
    CBaseLevel::UpdateLevel(dt, cursor);
}

void CLevel_42MG1::Toggle(int index) {
    SGrape& grape = mGrapes[index];
    if (grape.state == 3) {
        grape.state = 1;
        PlaySound(L"42_Nazhimaem_na_vinograd_0", 1.0f, 0.0f, 1);
    } else {
        grape.state = 3;
        PlaySound(L"42_Nazhimaem_na_vinograd_1", 1.0f, 0.0f, 1);
    }
    // Until mKnows is set, a click only brings up the text action, even if the pattern happens to
    // be right.
    if (mKnows == 0)
        RunAction(L"a_show_text_b42mg", 0, nullptr, -1);
    else if (MatchesPattern())
        FinishMiniGame(*this, mActive, L"a_Back_42MG1_complete", L"");
}

// A grape still lit by the pointer counts as out.
bool CLevel_42MG1::MatchesPattern() const {
    // Both kinds of mismatch fail: a grape missing from the pattern and an extra one pushed in.
    for (int n = 0; n < kGrapes; ++n)
        if ((mGrapes[n].state == 3) != kPushedIn[n])
            return false;
    return true;
}
