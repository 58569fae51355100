/*
 * Runs a puzzle in which the player walks from node to node and has to light each segment of the
 * board, crossing none twice. Load creates three glow lists, a_back_start binds their models and
 * meshes, and StepInput turns clicks into ClickNode calls. The state of the walk lives in the
 * lists: the selected button, and segment targets equal to mAvailable or mLit. A skip replays a
 * stored walk through the same ClickNode. Both ways end in Complete, which starts the finale that
 * puts the segments out again.
 */
#include "Levels/Level_17_MG.h"

#include "Levels/PuzzleCommon.h"
#include "Player/SUserInfo.h"
#include "qmxcore/Format.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"

namespace level_17_mg {

// One step of the finale: once the timer passes "after" seconds, the listed indices into the
// segment list get a target of zero.
struct SWave {
    float after;
    std::vector<int> segments;
};

// The lit segments go out from the middle of the board outwards.
const SWave kWaves[] = {
    {2.2f, {14, 15, 16, 18}},
    {2.6f, {6, 9, 12, 13, 17, 19, 22, 24}},
    {2.8f, {2, 3, 10, 11, 20, 21, 26, 27}},
    {3.0f, {0, 1, 7, 8, 23, 25, 30, 31}},
    {3.2f, {4, 5, 28, 29}},
};
// Equal to the time of the last wave. StepFinale applies the waves before it tests this, so the
// last wave still goes out in the closing frame.
constexpr float kFinaleEnd = 3.2f;

}  // namespace level_17_mg

CLevel_17_MG::CLevel_17_MG(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_17_MG::~CLevel_17_MG() {
    Release();
}

int CLevel_17_MG::Load(uint32_t flags) {
    mButtons = std::make_unique<SGlowList>();
    mButtons->Init(kNodes);
    mSegments = std::make_unique<SGlowList>();
    mSegments->Init(kSegments);
    mReset = std::make_unique<SGlowList>();
    mReset->Init(1);
    return CBaseLevel::Load(flags);
}

// The lists are gone after this, which is why the other methods test them before use.
int CLevel_17_MG::UnLoad(uint32_t flags) {
    mButtons.reset();
    mSegments.reset();
    mReset.reset();
    return CBaseLevel::UnLoad(flags);
}

int CLevel_17_MG::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (SameName(name, L"Back_17_MG_put_win")) {
        // During a skip, each arrival of this action plays one node of kWalk and runs the timer
        // action again; the arrival after the last node completes the game. kWalk counts nodes
        // from 1, ClickNode from 0.
        if (mSkipStep >= kWalkLength) {
            Complete();
        } else {
            ClickNode(kWalk[mSkipStep] - 1);
            ++mSkipStep;
            RunAction(L"Back_17_MG_a_start_timer", 0, nullptr, -1);
        }
    } else if (SameName(name, L"Back_17_MG_a_start_minigame")) {
        mActive = 1;
    } else if (SameName(name, L"a_back_start")) {
        SetCustomRender(L"S_Segment_1T16", 1);
        SetCustomRender(L"S_Reset", 1);
        mFirstClick = 1;
        mSkipStep = 0;
        mInputArmed = 0;
        mActive = 0;
        mSkipping = 0;
        mFinale = 0;
        if (mReset) {
            mReset->SetModel(0, GetStaticObject(L"S_ResetSel"));
            mReset->SetMesh(0, GetTMesh(L"TM_B17MGResetSel"));
        }
        if (mButtons) {
            mButtons->ClearSelection();
            for (int n = 0; n < kNodes; ++n) {
                mButtons->SetModel(
                    n, GetStaticObject(qmxcore::FormatWide(L"S_SelKnopka_%.2d", n + 1)));
                mButtons->SetMesh(n, GetTMesh(qmxcore::FormatWide(L"T_Knopka_%.2d", n + 1)));
            }
        }
        if (mSegments) {
            mSegments->ResetValues();
            // The model name is built from the segment's ends, so the pair 1, 16 gives
            // S_Segment_1T16. The order of numbers in kEnds has to match the names.
            for (int i = 0; i < kSegments; ++i)
                mSegments->SetModel(i, GetStaticObject(qmxcore::FormatWide(
                                           L"S_Segment_%dT%d", kEnds[i][0], kEnds[i][1])));
        }
        // Has to follow the reset of mActive above, or a game already in work would come back
        // without input.
        if (CurrentUser.LogicSaveInfo.GetSimpleState(L"find", L"B18MG_in_work") == 1)
            mActive = 1;
    } else if (SameName(name, L"a_skip")) {
        AddPassedMiniGame(L"B17_MG");
        // The stored walk needs an empty board: with nothing selected, its first node is only
        // selected and lights no segment.
        if (mButtons)
            mButtons->ClearSelection();
        if (mSegments)
            mSegments->ResetValues();
        mInputArmed = 0;
        mSkipping = 1;
        RunAction(L"Back_17_MG_a_start_timer", 0, nullptr, -1);
    }
    return 1;
}

// Takes node numbers counted from 1, in either order. A negative result means no segment: -1 or -2
// for a number out of range, -3 for a pair that isn't joined. Callers test only the sign.
int CLevel_17_MG::FindEdge(int a, int b) {
    if (a < 0 || a > 31)
        return -1;
    if (b < 0 || b > 31)
        return -2;
    for (int i = 0; i < kSegments; ++i)
        if ((kEnds[i][0] == a && kEnds[i][1] == b) || (kEnds[i][0] == b && kEnds[i][1] == a))
            return i;
    return -3;
}

void CLevel_17_MG::SelectNode(int index) {
    if (!mButtons || !mSegments || index < 0 || index >= kNodes)
        return;
    // Stored counting from 1, like the neighbour tables and the keep argument of
    // SGlowList::Update; -1 means no selection.
    mButtons->selected = index + 1;
    // Takes back the choices offered from the previous node but leaves walked segments lit.
    for (float& target : mSegments->target)
        if (target == mAvailable)
            target = 0.0f;
    for (const int neighbour : kNeighbours[index]) {
        const int edge = FindEdge(index + 1, neighbour);
        if (edge >= 0 && mSegments->target[edge] != mLit)
            mSegments->target[edge] = mAvailable;
    }
}

void CLevel_17_MG::ClickNode(int index) {
    if (!mButtons || !mSegments || index < 0 || index >= kNodes)
        return;
    // The first click only chooses where the walk starts.
    if (mButtons->selected == -1) {
        SelectNode(index);
        return;
    }
    bool walked = false;
    for (const int neighbour : kNeighbours[index]) {
        if (neighbour != mButtons->selected)
            continue;
        const int edge = FindEdge(index + 1, neighbour);
        if (edge < 0 || mSegments->target[edge] == mLit)
            continue;
        // Lit before SelectNode runs, so that it passes over this segment when it marks the next
        // choices. The selection then becomes index + 1, so unless a node lists itself as a
        // neighbour, one click walks at most one segment.
        mSegments->target[edge] = mLit;
        SelectNode(index);
        walked = true;
        if (mSkipping == 0)
            PlaySound(L"17_Proidena_novaya_poloska", 1.0f, 0.0f, 1);
    }
    if (!walked)
        PlaySound(L"17_Tuda_nelzya_proiti", 1.0f, 0.0f, 1);
}

void CLevel_17_MG::UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) {
    if (cursor != nullptr)
        StepInput(cursor);
    if (mButtons)
        mButtons->Update(dt, mButtons->selected);
    // Passing -1 lets each segment fade, whereas the selected button above keeps its glow after
    // the cursor leaves.
    if (mSegments)
        mSegments->Update(dt, -1);
    if (mReset)
        mReset->Update(dt, -1);
    if (mFinale == 1)
        StepFinale(dt);
    UpdateFixedStep(dt);
    CBaseLevel::UpdateLevel(dt, cursor);
}

void CLevel_17_MG::UpdateFixedStep(float dt) {
    mFixedStepTime += dt;
    while (mFixedStepTime >= 0.01f)
        mFixedStepTime -= 0.01f;
}

void CLevel_17_MG::StepInput(qmxgame::CMouseCursor* cursor) {
    if (mActive == 0 || mSkipping == 1 || !mButtons || !mSegments || !mReset)
        return;
    if (mInputArmed == 0) {
        // The click that opened the scene is not a move.
        if (LeftButton(mGameCore, 0))
            mInputArmed = 1;
        return;
    }
    const qmxmath::Vec3 point = CursorPoint(cursor);
    const bool released = LeftButton(mGameCore, 4);
    for (int i = 0; i < kNodes; ++i) {
        if (!PointOnMesh(mButtons->GetMesh(i), point)) {
            mButtons->target[i] = 0.0f;
            continue;
        }
        cursor->SetCursor(L"cur_click", 0);
        mButtons->target[i] = 1.0f;
        if (!released)
            continue;
        ClickNode(i);
        if (mFirstClick == 1) {
            mFirstClick = 0;
            PlaySound(L"17_Klikaem_po_pervoi_fishke", 1.0f, 0.0f, 1);
        }
    }
    if (PointOnMesh(mReset->GetMesh(0), point)) {
        mReset->target[0] = 1.0f;
        if (released) {
            // With the selection gone, the next click may start the walk from another node.
            mButtons->ClearSelection();
            mSegments->ResetValues();
            mFirstClick = 1;
            PlaySound(L"17_Klikaem_po_knopke_sbrosa", 1.0f, 0.0f, 1);
        }
    } else {
        mReset->target[0] = 0.0f;
    }
    // One segment short of mLit means the walk isn't finished. Complete clears mActive, so this
    // isn't reached again during the finale.
    for (const float target : mSegments->target)
        if (target != mLit)
            return;
    Complete();
}

void CLevel_17_MG::Complete() {
    mSkipStep = 0;
    mInputArmed = 0;
    mActive = 0;
    mFinale = 1;
    if (mSegments)
        mSegments->finaleTimer = 0.0f;
    if (mButtons)
        mButtons->ClearSelection();
    AddPassedMiniGame(L"B17_MG");
    RunAction(L"Back_17_MG_a_start_final_effect", 0, nullptr, -1);
}

void CLevel_17_MG::StepFinale(float dt) {
    if (!mSegments) {
        mFinale = 0;
        return;
    }
    // Complete set the timer to zero, so the board stays lit for 2.2 seconds before the middle
    // goes out. Only targets change here; SGlowList::Update does the fading.
    mSegments->finaleTimer += dt;
    for (const level_17_mg::SWave& wave : level_17_mg::kWaves)
        if (mSegments->finaleTimer > wave.after)
            for (const int segment : wave.segments)
                mSegments->target[segment] = 0.0f;
    if (mSegments->finaleTimer > level_17_mg::kFinaleEnd)
        mFinale = 0;
}
