/*
 * Runs a lock puzzle in which turning a cross moves four chips one place round, and the lock opens
 * when each pair of chips lies on its own two slots. mSlotMap is the true layout, with the chip
 * number of slot n at index n - 1, and the models are moved to match it. While mActive is set,
 * UpdateLevel gives each frame to one job: the skip, a running turn, the win or a click. StepTurn
 * only moves models; EndTurn writes the player's turn into the map. With mActive cleared, mFade
 * times the opening and the win.
 */
#include "Levels/Level_27_MG1.h"

#include <cmath>
#include <numbers>

#include "Levels/PuzzleCommon.h"
#include "Player/SUserInfo.h"
#include "qmxcore/Format.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

using qmxmath::Vec3;

namespace level_27_mg1 {

constexpr float kPi = std::numbers::pi_v<float>;
// The start layout: these crosses turned back from the solved order, in this order.
constexpr int kStartTurns[] = {3, 2, 1, 1, 3, 2};
constexpr float kSkipPause = 0.5f;

// From a to b at t, bowed sideways by bulge.
Vec3 GearArc(const Vec3& a, const Vec3& b, float t, float bulge) {
    // The sideways part is d turned by a quarter, scaled by a sine that is 0 at t = 0 and t = 1,
    // so both ends are met. At t = 0.5 the bow is bulge times the distance: 0.2 over a distance of
    // 10 gives 2.
    const Vec3 d = b - a;
    return a + d * t - Vec3{-d.z, 0.0f, d.x} * (bulge * std::sin(kPi * t));
}

// Sets an absolute angle, which EndTurn uses to remove what the small relative steps of TurnBy
// have summed up.
void TurnTo(qmxgame::CStaticObject3D* part, float angle) {
    if (part != nullptr)
        part->SetAngleAxisY(angle);
}

void TurnBy(qmxgame::CStaticObject3D* part, float angle) {
    if (part != nullptr)
        part->RotateAxisY(angle);
}

}  // namespace level_27_mg1

CLevel_27_MG1::CLevel_27_MG1(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_27_MG1::~CLevel_27_MG1() {
    Release();
}

// Gives the slots round cross c in turning order, for k from 1 to 4: cross 1 has 1, 2, 4, 3 and
// cross 2 has 3, 4, 6, 5. Neighbouring crosses share two slots, which is how chips pass from one
// to the next.
int CLevel_27_MG1::CrossSlot(int c, int k) {
    static constexpr int kOffsets[4] = {-1, 0, 2, 1};
    return 2 * c + kOffsets[k - 1];
}

Vec3 CLevel_27_MG1::ChipPosition(int number) const {
    const SGearChip& chip = mChips[number - 1];
    return chip.model != nullptr ? chip.model->GetPosition3D() : Vec3{0.0f, 0.0f, 0.0f};
}

void CLevel_27_MG1::PlaceChip(int number, const Vec3& at) {
    SGearChip& chip = mChips[number - 1];
    if (chip.model != nullptr)
        chip.model->SetPosition3D(at);
    if (chip.glow != nullptr)
        chip.glow->SetPosition3D(at);
}

int CLevel_27_MG1::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (SameName(name, L"a_back_start"))
        StartPuzzle();
    else if (SameName(name, L"a_skip"))
        Skip();
    else if (SameName(name, L"B27_MG1_start"))
        mFade = 0.0f;
    return 1;
}

void CLevel_27_MG1::StartPuzzle() {
    for (int i = 1; i <= kChips; ++i) {
        mSlotMap[i - 1] = static_cast<uint8_t>(i);
        SGearChip& chip = mChips[i - 1];
        // Chips 1 and 2 form pair 1, chips 3 and 4 pair 2, and so on.
        chip.pair = static_cast<uint8_t>((i + 1) / 2);
        chip.model = GetStaticObject(qmxcore::FormatWide(L"S_Fishka_%.2d", i));
        chip.glow = GetStaticObject(qmxcore::FormatWide(L"S_EffectFishka_%.2d", i));
        // The chips still lie in solved order here, so chip i marks the place of slot i; this has
        // to be read before the start turns move them.
        mSlotPositions[i - 1] = ChipPosition(i);
    }
    for (int c = 1; c <= kCrosses; ++c) {
        SGearCross& cross = mCrosses[c - 1];
        cross.cross = GetStaticObject(qmxcore::FormatWide(L"S_Krest_%.2d", c));
        cross.crossShadow = GetStaticObject(qmxcore::FormatWide(L"S_TenKresta_%.2d", c));
        cross.gear = GetStaticObject(qmxcore::FormatWide(L"S_Shesternya_%.2d", c));
        cross.gearShadow = GetStaticObject(qmxcore::FormatWide(L"S_TenShesterni_%.2d", c));
        cross.centreGlow = GetStaticObject(qmxcore::FormatWide(L"S_EffectCentr_%.2d", c));
        cross.gearMesh = GetTMesh(qmxcore::FormatWide(L"T_Shesternya_%.2d", c));
        cross.quarterTurns = 0;
    }
    mActive = 0;
    // A value of -1 means that no fade runs. B27_MG1_start sets it to 0, and UpdateLevel makes the
    // puzzle active when it passes 1.
    mFade = -1.0f;
    mSkipPending = mSkipping = mWon = 0;
    mSkipStage = 0;
    mTurnRate = 2.0f;
    mBulge = 0.2f;
    mTurning = -1;
    mProgress = 0.0f;
    // Each of these undoes one player turn, so the layout can be solved by turning the same
    // crosses in reverse order: 2, 3, 1, 1, 2, 3.
    for (const int c : level_27_mg1::kStartTurns)
        InstantTurnBack(c);
    if (CurrentUser.LogicSaveInfo.GetSimpleState(L"push", L"B27ZamokPart") == 3)
        mActive = 1;
    SetCustomRender(L"S_EffectCentr_03", 1);
}

void CLevel_27_MG1::Skip() {
    AddPassedMiniGame(L"B27_MG1");
    // A second skip while the first runs, or after the win, would win again.
    if (mSkipping != 0 || mWon != 0)
        return;
    // The skip starts from chips that rest on their slots, so a running turn is finished first and
    // EndTurn starts the skip.
    if (mTurning < 0) {
        mSkipping = 1;
        mSkipStage = 0;
    } else {
        mSkipPending = 1;
    }
}

void CLevel_27_MG1::LoadEntries(int c) {
    for (int k = 1; k <= 4; ++k) {
        const int slot = CrossSlot(c, k);
        mEntries[k - 1].slot = static_cast<uint8_t>(slot);
        mEntries[k - 1].position = ChipPosition(ChipOn(slot));
    }
}

// Moves each chip on to the next entry, the opposite way to EndTurn. On cross 1 in solved order,
// chip 1 goes to slot 2, chip 2 to slot 4, chip 4 to slot 3 and chip 3 to slot 1.
void CLevel_27_MG1::InstantTurnBack(int c) {
    LoadEntries(c);
    // Copied first, because the loop below overwrites slots whose chips it has yet to move.
    uint8_t chips[4];
    for (int k = 0; k < 4; ++k)
        chips[k] = mSlotMap[mEntries[k].slot - 1];
    for (int k = 0; k < 4; ++k) {
        const int to = (k + 1) % 4;
        PlaceChip(chips[k], mEntries[to].position);
        mSlotMap[mEntries[to].slot - 1] = chips[k];
    }
    for (SEntry& entry : mEntries)
        entry = SEntry();
}

// Pair p belongs on slots 2p - 1 and 2p, in either order: for p = 2, chips 3 and 4 on slots 3 and
// 4 or swapped.
bool CLevel_27_MG1::IsSolved() const {
    for (int p = 1; p <= 4; ++p)
        if (mChips[mSlotMap[2 * p - 2] - 1].pair != p || mChips[mSlotMap[2 * p - 1] - 1].pair != p)
            return false;
    return true;
}

void CLevel_27_MG1::StepClick(qmxgame::CMouseCursor* cursor) {
    if (cursor == nullptr || mWon != 0)
        return;
    const Vec3 point = CursorPoint(cursor);
    for (int c = 1; c <= kCrosses; ++c) {
        if (!PointOnMesh(mCrosses[c - 1].gearMesh, point))
            continue;
        cursor->SetCursor(L"cur_click", 0);
        if (LeftButton(mGameCore, 4)) {
            LoadEntries(c);
            mTurning = c;
            mProgress = 0.0f;
            PlaySound(L"27_Prokruchivaem_krest", 1.0f, 0.0f, 1);
        }
        // Only the first gear under the cursor counts, whether or not it was clicked.
        return;
    }
}

void CLevel_27_MG1::StepTurn(float dt) {
    mProgress += mTurnRate * dt;
    // The last step is not drawn as an arc; EndTurn puts everything on its exact end place
    // instead.
    if (mProgress > 1.0f) {
        EndTurn();
        return;
    }
    SGearCross& cross = mCrosses[mTurning - 1];
    // At mTurnRate 2 a turn lasts half a second, and pi * 0.5 is a quarter turn. This angle does
    // not depend on mTurnRate, so changing the rate means changing it as well.
    const float angle = level_27_mg1::kPi * dt;
    for (qmxgame::CStaticObject3D* part :
         {cross.cross, cross.crossShadow, cross.gear, cross.gearShadow, cross.centreGlow})
        level_27_mg1::TurnBy(part, angle);
    // Entry k + 1's chip moves to entry k's place, entry 1's to entry 4's.
    for (int k = 0; k < 4; ++k) {
        const SEntry& from = mEntries[(k + 1) % 4];
        const SEntry& to = mEntries[k];
        PlaceChip(mSlotMap[from.slot - 1],
                  level_27_mg1::GearArc(from.position, to.position, mProgress, mBulge));
    }
}

void CLevel_27_MG1::EndTurn() {
    SGearCross& cross = mCrosses[mTurning - 1];
    // Counts 0 to 3 and wraps, so the angle set below is exactly 0, pi / 2, pi or 3 pi / 2.
    cross.quarterTurns = static_cast<uint8_t>((cross.quarterTurns + 1) % 4);
    const float angle = static_cast<float>(cross.quarterTurns) * level_27_mg1::kPi / 2.0f;
    for (qmxgame::CStaticObject3D* part :
         {cross.cross, cross.crossShadow, cross.gear, cross.gearShadow, cross.centreGlow})
        level_27_mg1::TurnTo(part, angle);
    uint8_t chips[4];
    for (int k = 0; k < 4; ++k)
        chips[k] = mSlotMap[mEntries[k].slot - 1];
    for (int k = 0; k < 4; ++k) {
        const int to = k;
        const uint8_t chip = chips[(k + 1) % 4];
        mSlotMap[mEntries[to].slot - 1] = chip;
        // Uses the slot places stored at the start rather than the entry positions, so that
        // repeated turns cannot make the chips drift.
        PlaceChip(chip, mSlotPositions[mEntries[to].slot - 1]);
    }
    mTurning = -1;
    mProgress = 0.0f;
    if (mSkipPending != 0) {
        mSkipPending = 0;
        mSkipping = 1;
        mSkipStage = 0;
    }
}

// Clearing mActive moves UpdateLevel to its fade branch, where mWon keeps the puzzle from becoming
// active again.
void CLevel_27_MG1::Win() {
    mFade = 0.0f;
    mActive = 0;
    mWon = 1;
    AddPassedMiniGame(L"B27_MG1");
    RunAction(L"B27_MG1_winning", 0, nullptr, -1);
}

void CLevel_27_MG1::UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) {
    if (mActive != 0) {
        if (mSkipping != 0)
            StepSkip(dt);
        else if (mTurning >= 0)
            StepTurn(dt);
        else if (IsSolved())
            Win();
        else
            StepClick(cursor);
    } else if (mFade >= 0.0f) {
        // Both fades take half a second. After a win mFade stays at 1; after the opening it goes
        // back to -1 and play begins.
        mFade += 2.0f * dt;
        if (mFade > 1.0f) {
            mFade = 1.0f;
            if (mWon == 0) {
                mFade = -1.0f;
                mActive = 1;
            }
        }
    }
    UpdateFixedStep(dt);
    CBaseLevel::UpdateLevel(dt, cursor);
}

void CLevel_27_MG1::UpdateFixedStep(float dt) {
    mFixedStepTime += dt;
    while (mFixedStepTime >= 0.01f)
        mFixedStepTime -= 0.01f;
}
