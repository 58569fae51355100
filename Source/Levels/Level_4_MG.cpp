/*
 * Runs a puzzle of eight parts in eight slots, where mArrangement[p] is the part in slot p and
 * mPositions[p] is where that slot lies. A click on a part swaps slots a and a + 4, and the centre
 * button turns slots 0 to 3 by one place. StepInput starts a move only from kIdle and advances it
 * through StepSwap or StepRing, which update mArrangement at the end and call TestCompletion.
 * Skipping sets the solved arrangement and fades the parts in. mActive must be set for any of
 * these steps to run.
 */
#include "Levels/Level_4_MG.h"

#include <cmath>
#include <numbers>

#include "Levels/PuzzleCommon.h"
#include "Player/SUserInfo.h"
#include "qmxcore/Format.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"

using qmxmath::Vec3;

namespace level_4_mg {

const wchar_t* const kModelNames[CLevel_4_MG::kParts] = {
    L"S_GolubSmall", L"S_ChertBig",   L"S_CherepSmall", L"S_angelSmall",
    L"S_GlolubBig",  L"S_ChertSmall", L"S_CherepBig",   L"S_AngelBig"};
const wchar_t* const kMeshNames[CLevel_4_MG::kParts] = {
    L"T_GolubSmall", L"T_ChertBig",   L"T_CherepSmall", L"T_angelSmall",
    L"T_GlolubBig",  L"T_ChertSmall", L"T_CherepBig",   L"T_AngelBig"};

constexpr float kRingRadius = 209.0f;
constexpr float kRingX = -11.0f;
constexpr float kRingZ = 60.0f;
constexpr float kSidestep = 37.0f;

// Part k's own position.
int HomeOf(int part) {
    return part < 4 ? part + 4 : part - 4;
}

}  // namespace level_4_mg

CLevel_4_MG::CLevel_4_MG(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {
    for (int p = 0; p < kParts; ++p)
        mArrangement[p] = kStart[p];
}

CLevel_4_MG::~CLevel_4_MG() {
    Release();
    mCentre.reset();
}

// Builds a fresh centre button on each attach and keeps input off until a_startB4MG arrives.
int CLevel_4_MG::AttachEpisode(CBaseEpisod* episod, CBaseBack* parent) {
    mCentre = std::make_unique<SCentreButton>();
    mCentre->core = mGameCore;
    mActive = 0;
    return CBaseLevel::AttachEpisode(episod, parent);
}

int CLevel_4_MG::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (SameName(name, L"a_back_start")) {
        if (mCentre) {
            mCentre->model = GetStaticObject(L"S_Ctntr");
            mCentre->pressedModel = GetStaticObject(L"S_Ctntr");
            mCentre->mesh = GetTMesh(L"T_Centr");
        }
        SetCustomRender(L"S_Ctntr", 1);
        for (int p = 0; p < kParts; ++p)
            mArrangement[p] = kStart[p];
        for (int k = 0; k < kParts; ++k) {
            mModels[k] = GetStaticObject(level_4_mg::kModelNames[k]);
            mMeshes[k] = GetTMesh(level_4_mg::kMeshNames[k]);
        }
        // Slot positions are taken from the models, each filed under its part's home slot, so the
        // models must still stand at their own places when this runs.
        if (CurrentUser.LogicSaveInfo.GetSimpleState(L"find", L"B4_Win_mg4_pol") != 1)
            for (int k = 0; k < kParts; ++k)
                if (mModels[k] != nullptr)
                    mPositions[level_4_mg::HomeOf(k)] = mModels[k]->GetPosition3D();
        mState = kIdle;
        mT = 0.0f;
        mSelected = -1;
    } else if (SameName(name, L"a_startB4MG")) {
        mActive = 1;
    } else if (SameName(name, L"a_skipB4MG")) {
        AddPassedMiniGame(L"B4_MG");
        // The solved arrangement too, so the scene update keeps the parts where they land.
        for (int p = 0; p < kParts; ++p)
            mArrangement[p] = kSolved[p];
        for (int k = 0; k < kParts; ++k) {
            // Parts turn transparent before they jump to their slots, and StepFade then raises the
            // alpha.
            if (mModels[k] != nullptr)
                mModels[k]->SetAlpha(0.0f);
            PlacePart(k, mPositions[level_4_mg::HomeOf(k)]);
        }
        mT = 0.0f;
        mState = kFading;
    }
    return 1;
}

void CLevel_4_MG::PlacePart(int part, const Vec3& at) {
    if (part >= 0 && part < kParts && mModels[part] != nullptr)
        mModels[part]->SetPosition3D(at);
}

void CLevel_4_MG::UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) {
    if (mActive != 0)
        StepInput(dt, cursor);
    UpdateFixedStep(dt);
    CBaseLevel::UpdateLevel(dt, cursor);
}

// Puts each part back at the rest position of its slot, so an in-between placement by StepSwap or
// StepRing lasts only until this runs again.
int CLevel_4_MG::UpdateScene(float dt, qmxgame::CMouseCursor* cursor) {
    for (int p = 0; p < kParts; ++p)
        PlacePart(mArrangement[p], mPositions[p]);
    return CBaseLevel::UpdateScene(dt, cursor);
}

void CLevel_4_MG::UpdateFixedStep(float dt) {
    mFixedStepTime += dt;
    while (mFixedStepTime >= 0.01f)
        mFixedStepTime -= 0.01f;
}

// clicked holds for a single update. An accepted click also locks the button until more than one
// second of dt has built up, and clicks during that time are ignored.
void CLevel_4_MG::SCentreButton::Update(float dt, qmxgame::CMouseCursor* cursor) {
    clicked = 0;
    hovered = 0;
    if (cursor != nullptr && PointOnMesh(mesh, CursorPoint(cursor))) {
        hovered = 1;
        if (busy == 0)
            cursor->SetCursor(2, 0);
        if (LeftButton(core, 1) && busy == 0) {
            clicked = 1;
            busy = 1;
        }
    }
    if (busy != 0) {
        busyTimer += dt;
        if (busyTimer > 1.0f) {
            busyTimer = 0.0f;
            busy = 0;
        }
    }
}

void CLevel_4_MG::StepInput(float dt, qmxgame::CMouseCursor* cursor) {
    if (cursor != nullptr) {
        const Vec3 point = CursorPoint(cursor);
        for (int i = 0; i < kParts; ++i) {
            // The state is tested for each part, so the first mesh hit takes the click and the
            // rest are skipped.
            if (mState != kIdle || !PointOnMesh(mMeshes[i], point))
                continue;
            cursor->SetCursor(2, 0);
            if (LeftButton(mGameCore, 1)) {
                mState = kSwapping;
                mSelected = i;
                PlaySound(L"04_Menyayutsya_mestami_chasti_2", 1.0f, 0.0f, 1);
            }
        }
    }
    if (mCentre) {
        mCentre->Update(dt, cursor);
        // A button click that arrives during another move is dropped, not queued, though the
        // button still locks itself.
        if (mState == kIdle && mCentre->clicked != 0) {
            mState = kTurning;
            PlaySound(L"04_Menyayutsya_mestami_chasti_4", 1.0f, 0.0f, 1);
        }
    }
    if (mState == kSwapping)
        StepSwap(dt);
    else if (mState == kTurning)
        StepRing(dt);
    else if (mState == kFading)
        StepFade(dt);
}

// The zero in the name is fixed text, so number must be a single digit; callers pass 1 to 8.
void CLevel_4_MG::RunPartChange(int number) {
    mNameBuffer = qmxcore::FormatWide(L"a_part_chage_B14MG4_0%i", number);
    RunAction(mNameBuffer, 0, nullptr, -1);
}

void CLevel_4_MG::StepSwap(float dt) {
    // Either member of a pair leads to the same swap: selecting 2 or 6 gives a = 2 and exchanges
    // slots 2 and 6.
    const int a = mSelected < 4 ? mSelected : mSelected - 4;
    mT += dt;
    if (mT < 1.0f) {
        // Halfway through, both parts would meet at the same midpoint. The sine is 1 there, so
        // opposite pushes of 37 keep them 74 apart, and it falls back to 0 at the ends.
        const float side = level_4_mg::kSidestep * std::sin(std::numbers::pi_v<float> * mT);
        const Vec3 push = mSelected % 2 == 0 ? Vec3{0.0f, 0.0f, side} : Vec3{side, 0.0f, 0.0f};
        PlacePart(mArrangement[a + 4], mPositions[a + 4] * (1.0f - mT) + mPositions[a] * mT + push);
        PlacePart(mArrangement[a], mPositions[a] * (1.0f - mT) + mPositions[a + 4] * mT - push);
        return;
    }
    std::swap(mArrangement[a], mArrangement[a + 4]);
    PlacePart(mArrangement[a], mPositions[a]);
    PlacePart(mArrangement[a + 4], mPositions[a + 4]);
    // Each action runs when a part has reached its home slot, numbered part + 1. With a = 1, part
    // 1 in slot 5 runs number 2 and part 5 in slot 1 runs number 6.
    if (mArrangement[a + 4] == a)
        RunPartChange(a + 1);
    if (mArrangement[a] == a + 4)
        RunPartChange(a + 5);
    mT = 0.0f;
    mState = kIdle;
    TestCompletion();
}

void CLevel_4_MG::StepRing(float dt) {
    mT += dt;
    const float quarter = std::numbers::pi_v<float> / 2.0f;
    if (mT < 1.0f) {
        for (int p = 0; p < 4; ++p) {
            // Slot p starts at p quarter turns and ends where slot p + 1 began. Slot 0 goes from
            // (198, 60) to (-11, -149) in x and z. The final placement uses mPositions, so the
            // ring constants must agree with slots 0 to 3 or the parts jump at the end.
            const float angle = static_cast<float>(p) * quarter + quarter * mT;
            PlacePart(mArrangement[p],
                      {level_4_mg::kRingX + level_4_mg::kRingRadius * std::cos(angle), 0.0f,
                       level_4_mg::kRingZ - level_4_mg::kRingRadius * std::sin(angle)});
        }
        return;
    }
    // Slot 3 is saved and the others shift from the top down, so none is overwritten before it is
    // copied: 7, 4, 5, 6 becomes 6, 7, 4, 5.
    const int last = mArrangement[3];
    for (int p = 3; p > 0; --p)
        mArrangement[p] = mArrangement[p - 1];
    mArrangement[0] = last;
    for (int p = 0; p < 4; ++p)
        if (mArrangement[p] == p)
            RunPartChange(p + 1);
    for (int p = 0; p < 4; ++p)
        PlacePart(mArrangement[p], mPositions[p]);
    mT = 0.0f;
    mState = kIdle;
    TestCompletion();
}

void CLevel_4_MG::StepFade(float dt) {
    mT += dt;
    if (mT < 1.0f) {
        for (qmxgame::CStaticObject3D* model : mModels)
            if (model != nullptr)
                model->SetAlpha(mT);
        return;
    }
    // Ends the skip by stopping StepInput; mState stays kFading, so no new move can start.
    mActive = 0;
}

// Called after each finished move. One part out of place is enough to leave the puzzle running.
void CLevel_4_MG::TestCompletion() {
    for (int p = 0; p < kParts; ++p)
        if (mArrangement[p] != kSolved[p])
            return;
    AddPassedMiniGame(L"B4_MG");
    RunAction(L"a_Back_4_MG_complete", 0, nullptr, -1);
    mActive = 0;
}
