/*
 * Runs a balance puzzle: weights go on the left pan and minerals on the right, and the game is won
 * when both pans hold 37 and the beam has come to rest. A click starts a move; UpdateItem flies
 * the item and adds its mass to the pan on landing, and the beam swings by the sign of the mass
 * difference, carrying pans, landed items and shadows with it. An item's State is 0 at home, 1 on
 * the pan and 3 in flight. Playing and skipping both end by running a_Back_41_MG25_complete, which
 * OnAction answers with Complete.
 */
#include "Levels/Level_41_MG25.h"

#include <cmath>
#include <type_traits>

#include "Levels/PuzzleCommon.h"
#include "Objects/MaxAnim.h"
#include "Player/SUserInfo.h"
#include "qmxcore/Format.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

using qmxmath::Vec3;

namespace level_41_mg25 {

constexpr float kMoveRate = 4.0f;  // a move lasts 0.25 s

Vec3 PositionOf(const qmxgame::CBaseGeometryObject* object) {
    return object != nullptr ? object->GetPosition3D() : Vec3{};
}

void PlaceOn(qmxgame::CBaseGeometryObject* object, const Vec3& at) {
    if (object != nullptr)
        object->SetPosition3D(at);
}

bool InSet(const int (&set)[4], int number) {
    for (const int member : set)
        if (member == number)
            return true;
    return false;
}

// Weights and minerals move alike: their flying model and hit mesh carry them.
template <class TItem>
void StartMove(TItem& item, const Vec3& target) {
    // Without this model the item cannot be moved at all. A weight is checked by the model it has
    // on the pan, a mineral by the one that flies.
    qmxgame::CStaticObject3D* needed = nullptr;
    if constexpr (std::is_same_v<TItem, SBalanceWeight>)
        needed = item.OnPanModel;
    else
        needed = item.Model;
    if (needed == nullptr)
        return;
    // The mass leaves the pan at takeoff and counts for nothing in flight. An item turned round in
    // the air has State 3, so its mass is not taken off twice.
    if (item.State == 1 && item.Pan != nullptr)
        item.Pan->Mass -= item.Mass;
    item.State = 3;
    item.MoveTarget = target;
    item.MoveStart = PositionOf(item.Model);
    item.MoveTime = 0.0001f;
}

template <class TItem>
void UpdateItem(TItem& item, float dt) {
    if (item.MoveTime > 0.0f) {
        item.MoveTime += kMoveRate * dt;
        if (item.MoveTime >= 1.0f) {
            PlaceOn(item.Model, item.MoveTarget);
            PlaceOn(item.HitMesh, item.MoveTarget);
            // A homeward move copies its target from Home, so an exact comparison tells a landing
            // at home from one on the pan.
            if (item.MoveTarget != item.Home) {
                item.State = 1;
                if (item.Pan != nullptr)
                    item.Pan->Mass += item.Mass;
            } else {
                item.State = 0;
            }
            item.MoveTime = 0.0f;
        } else {
            const Vec3 at = item.MoveStart + (item.MoveTarget - item.MoveStart) * item.MoveTime;
            PlaceOn(item.Model, at);
            PlaceOn(item.HitMesh, at);
        }
    }
    // Cleared every frame; PlayStep runs later in the frame and sets it again for what lies under
    // the cursor.
    item.Hover = 0;
}

// Adds how far the pan has moved from Base to the item's place on a level pan. If the pan has sunk
// from z 100 to 90, an item whose place is at z 120 aims for 110. The target is fixed at takeoff;
// after landing the beam positions the item.
template <class TItem>
Vec3 PanTarget(const TItem& item) {
    if (item.Pan == nullptr)
        return item.PanPlace;
    return item.PanPlace + (PositionOf(item.Pan->Model) - item.Pan->Base);
}

// On the pan, or flying towards it.
template <class TItem>
bool BoundForPan(const TItem& item) {
    return item.State == 1 || (item.State == 3 && item.MoveTarget != item.Home);
}

// On the pan, the mesh that tilts with the beam answers; at home or in flight, the one that
// travels with Model.
template <class TItem>
qmxgame::CTriangleObject3D* ClickMesh(const TItem& item) {
    return item.State == 1 ? item.OnPanMesh : item.HitMesh;
}

void BindPan(SBalancePan& pan, qmxgame::CStaticObject3D* model, qmxgame::CStaticObject3D* second,
             qmxgame::CTriangleObject3D* mesh) {
    pan = SBalancePan();
    pan.Model = model;
    pan.Second = second;
    pan.HitMesh = mesh;
    // The pan's present position becomes its level position, so binding belongs before the beam
    // first moves it.
    pan.Base = PositionOf(model);
    if (model != nullptr && mesh != nullptr)
        pan.MeshOffset = mesh->GetPosition3D() - model->GetPosition3D();
}

}  // namespace level_41_mg25

void SBalancePan::PlaceAt(const Vec3& at) {
    level_41_mg25::PlaceOn(Model, at);
    level_41_mg25::PlaceOn(Second, at);
    level_41_mg25::PlaceOn(HitMesh, at + MeshOffset);
}

// For unequal pans Target is renewed only when the difference changes, so it has to be zeroed
// together with PreviousDifference.
void SBalanceBeam::Reset() {
    Left.Mass = 0.0f;
    Right.Mass = 0.0f;
    Angle = 0.0f;
    Target = 0.0f;
    Velocity = 0.0f;
    Acceleration = 0.0f;
    Difference = 0.0f;
    PreviousDifference = 0.0f;
}

void SBalanceBeam::Update(float dt) {
    Difference = Left.Mass - Right.Mass;
    if (Left.Mass != Right.Mass) {
        if (std::fabs(Difference - PreviousDifference) > 0.0f) {
            // Only the sign matters: 20 against 37 tilts as far as 36 against 37, both to -kTilt.
            Target = Difference > 0.0f ? kTilt : -kTilt;
            PreviousDifference = Difference;
        }
    } else {
        PreviousDifference = Difference;
        Target = 0.0f;
    }
    // A damped spring pulls Angle to Target, with damping light enough to let it swing past. From
    // rest at 0 with Target 0.2 the acceleration is 2; a dt of 0.02 then gives velocity 0.04 and
    // angle 0.0008.
    Acceleration = (Angle - Target) * -10.0f - 2.0f * Velocity;
    Velocity += Acceleration * dt;
    Angle += Velocity * dt;
    // A positive turn about Y lifts the left end; a positive angle means the left pan is the
    // heavier and sinks, so the beam and its needle turn the other way.
    if (Model != nullptr)
        Model->SetAngleAxisY(-Angle);
    if (Needle != nullptr)
        Needle->SetAngleAxisY(-Angle);
    // d is a pan's travel in z and e its shift in x. For an arm of 100 and an angle of 0.1, d is
    // 10.03 and e is -0.5, so the left pan moves by (0.5, 0, -10.03) and the right by (-0.5, 0,
    // 10.03).
    const float d = kArm * std::tan(Angle);
    const float e = kArm * std::cos(Angle) - kArm;
    const Vec3 shift{e, 0.0f, d};
    Left.PlaceAt(Left.Base - shift);
    Right.PlaceAt(Right.Base + shift);
    for (int i = 0; Weights != nullptr && i < CLevel_41_MG25::kWeights; ++i)
        if (Weights[i].State == 1) {
            level_41_mg25::PlaceOn(Weights[i].OnPanModel, Weights[i].PanPlace - shift);
            level_41_mg25::PlaceOn(Weights[i].OnPanMesh, Weights[i].PanPlace - shift);
        }
    for (int i = 0; Minerals != nullptr && i < CLevel_41_MG25::kMinerals; ++i)
        if (Minerals[i].State == 1) {
            level_41_mg25::PlaceOn(Minerals[i].OnPanModel, Minerals[i].PanPlace + shift);
            level_41_mg25::PlaceOn(Minerals[i].OnPanMesh, Minerals[i].PanPlace + shift);
        }
}

bool SBalanceBeam::Settled() const {
    // The sums are compared exactly with 37, so the item masses must add up without rounding. A
    // small acceleration close to the target also means a small velocity, so a beam swinging
    // through level does not pass.
    return std::fabs(Acceleration) < 0.1f &&
           std::fabs(std::fabs(Target) - std::fabs(Angle)) < 0.01f && Left.Mass == 37.0f &&
           Right.Mass == 37.0f;
}

void SBalanceShadow::Update(float angle) {
    if (angle == 0.0f)
        return;
    if (Beam != nullptr)
        Beam->SetAngleAxisY(-angle);
    const Vec3 shift{Radius * std::cos(angle) - Radius, 0.0f, Radius * std::tan(angle)};
    level_41_mg25::PlaceOn(Left, LeftPosition - shift);
    level_41_mg25::PlaceOn(Right, RightPosition + shift);
}

CLevel_41_MG25::CLevel_41_MG25(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_41_MG25::~CLevel_41_MG25() {
    Release();
}

int CLevel_41_MG25::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (SameName(name, L"a_back_start")) {
        mActive = 0;
        mSkipping = 0;
        mBubbles = 0;
        mCompleted = 0;
        BindScene();
        if (CurrentUser.LogicSaveInfo.GetSimpleState(L"find", L"B41MGActiveNow") == 1) {
            SetCustomRender(L"A_PuhLetaet_03", 1);
            mActive = 1;
        }
    } else if (SameName(name, L"a_activate_minigame_b41mg25")) {
        SetCustomRender(L"A_PuhLetaet_03", 1);
        mActive = 1;
    } else if (SameName(name, L"a_skip")) {
        Skip();
    } else if (SameName(name, L"a_Back_41_MG25_complete")) {
        Complete();
    } else if (SameName(name, L"a_off_render_ex_b41mg25")) {
        SetCustomRender(L"A_PuhLetaet_03", 0);
    } else if (SameName(name, L"a_start_part_b41mg25")) {
        mBubbles = 1;
    } else if (SameName(name, L"a_stop_part_b41mg25")) {
        mBubbles = 0;
    } else if (SameName(name, L"a_skip_weight_on_b41mg25")) {
        // Writes the winning sums directly, without moving an item, so Settled waits just for the
        // beam to come level.
        mBeam.Left.Mass = 37.0f;
        mBeam.Right.Mass = 37.0f;
    }
    return 1;
}

void CLevel_41_MG25::BindScene() {
    mBeam.Reset();
    mBeam.Model = GetStaticObject(L"S_Perekladina");
    mBeam.Needle = GetStaticObject(L"S_Strelka");
    level_41_mg25::BindPan(mBeam.Left, GetStaticObject(L"S_ChashaL"),
                           GetStaticObject(L"S_MebelLeft"), GetTMesh(L"T_ChashaL"));
    level_41_mg25::BindPan(mBeam.Right, GetStaticObject(L"S_ChashaR"),
                           GetStaticObject(L"S_MebelRight"), GetTMesh(L"T_ChashaR"));
    mBeam.Weights = mWeights;
    mBeam.Minerals = mMinerals;
    const wchar_t* shadowNames[2][3] = {
        {L"S_TenPerekl_01", L"S_TenChashaL_02", L"S_TenChashaR_02"},
        {L"S_TenPerekl_02", L"S_TenChashaL_01", L"S_TenChashaR_01"}};
    for (int s = 0; s < 2; ++s) {
        SBalanceShadow& shadow = mShadows[s];
        shadow = SBalanceShadow();
        shadow.Beam = GetStaticObject(shadowNames[s][0]);
        shadow.Left = GetStaticObject(shadowNames[s][1]);
        shadow.Right = GetStaticObject(shadowNames[s][2]);
        // The shadow's arm length in x: a beam at 300 and a left pan at 180 give 120. It is the
        // true distance when both lie on the same side of 0.
        shadow.Radius = std::fabs(std::fabs(level_41_mg25::PositionOf(shadow.Beam).x) -
                                  std::fabs(level_41_mg25::PositionOf(shadow.Left).x));
        shadow.LeftPosition = level_41_mg25::PositionOf(shadow.Left);
        shadow.RightPosition = level_41_mg25::PositionOf(shadow.Right);
    }
    for (int i = 0; i < kWeights; ++i) {
        SBalanceWeight& weight = mWeights[i];
        weight = SBalanceWeight();
        const int mass = static_cast<int>(kWeightMasses[i]);
        weight.OnPanModel = GetStaticObject(qmxcore::FormatWide(L"S_GiryaPlace_%d", mass));
        weight.Shadow = GetStaticObject(qmxcore::FormatWide(L"S_TenGiri_%d", mass));
        weight.Model = GetStaticObject(qmxcore::FormatWide(L"S_Girya_%d", mass));
        weight.HitMesh = GetTMesh(qmxcore::FormatWide(L"T_Girya%d", mass));
        weight.OnPanMesh = GetTMesh(qmxcore::FormatWide(L"T_GiryaPlace_%d", mass));
        weight.Home = level_41_mg25::PositionOf(weight.Model);
        weight.PanPlace = level_41_mg25::PositionOf(weight.OnPanModel);
        weight.Pan = &mBeam.Left;
        weight.Mass = kWeightMasses[i];
    }
    for (int i = 0; i < kMinerals; ++i) {
        SBalanceMineral& mineral = mMinerals[i];
        mineral = SBalanceMineral();
        const int n = i + 1;
        mineral.Model = GetStaticObject(qmxcore::FormatWide(L"S_Kamen_%.2d", n));
        mineral.Shadow = GetStaticObject(qmxcore::FormatWide(L"S_TenKamen_%.2d", n));
        mineral.OnPanModel = GetStaticObject(qmxcore::FormatWide(L"S_KamenChasha_%.2d", n));
        mineral.HitMesh = GetTMesh(qmxcore::FormatWide(L"T_Kamen_%.2d", n));
        mineral.OnPanMesh = GetTMesh(qmxcore::FormatWide(L"T_KamenChasha_%.2d", n));
        mineral.Home = level_41_mg25::PositionOf(mineral.Model);
        mineral.PanPlace = level_41_mg25::PositionOf(mineral.OnPanModel);
        mineral.Pan = &mBeam.Right;
        mineral.Mass = kMineralMasses[i];
    }
}

void CLevel_41_MG25::Skip() {
    if (mCompleted != 0)
        return;
    mActive = 0;
    mSkipping = 1;
    // With nothing on either pan, the game completes at once instead of laying out the answer.
    if (mBeam.Left.Mass == 0.0f && mBeam.Right.Mass == 0.0f) {
        mSkipping = 0;
        RunAction(L"a_Back_41_MG25_complete", 0, nullptr, -1);
        return;
    }
    // Anything bound for a pan that is not in the answer goes home, in flight too: landing
    // later it would keep the pans off 37 for ever.
    for (int i = 0; i < kMinerals; ++i) {
        SBalanceMineral& mineral = mMinerals[i];
        // The solution sets count from 1. Their masses have to come to 37 on each side, or Settled
        // would keep the skip waiting.
        if (level_41_mg25::InSet(kSolutionMinerals, i + 1)) {
            if (mineral.State != 1)
                level_41_mg25::StartMove(mineral, level_41_mg25::PanTarget(mineral));
        } else if (level_41_mg25::BoundForPan(mineral)) {
            level_41_mg25::StartMove(mineral, mineral.Home);
        }
    }
    // Weights already worth 37 are kept, even if they are not the listed ones.
    if (mBeam.Left.Mass == 37.0f)
        return;
    for (int i = 0; i < kWeights; ++i) {
        SBalanceWeight& weight = mWeights[i];
        if (level_41_mg25::InSet(kSolutionWeights, i + 1)) {
            if (weight.State != 1)
                level_41_mg25::StartMove(weight, level_41_mg25::PanTarget(weight));
        } else if (level_41_mg25::BoundForPan(weight)) {
            level_41_mg25::StartMove(weight, weight.Home);
        }
    }
}

void CLevel_41_MG25::Complete() {
    mCompleted = 1;
    for (const int n : kSolutionMinerals)
        mMinerals[n - 1].Hidden = 1;
    for (SBalanceWeight& weight : mWeights)
        if (weight.State == 1)
            level_41_mg25::StartMove(weight, weight.Home);
    // Zeroed after the loop, since StartMove takes each weight's mass off the left pan; in the
    // other order the sum would go negative. The minerals are hidden, not moved, so their pan is
    // emptied by hand too.
    mBeam.Left.Mass = 0.0f;
    mBeam.Right.Mass = 0.0f;
}

// The stones are animated, so the effects have to be moved again every frame while mBubbles is
// set.
void CLevel_41_MG25::FollowStones() {
    for (int k = 1; k <= 4; ++k) {
        auto* bubbles = GetPointObject<qmxgame::CBaseGeometryObject>(
            qmxcore::FormatWide(L"A_puziriplace_effect%d", k));
        auto* stone = GetPointObject<CMaxAnim>(qmxcore::FormatWide(L"A_Kamen_%.2d", k));
        if (bubbles != nullptr && stone != nullptr)
            bubbles->SetPosition3D(stone->GetCurrentPosition());
    }
}

void CLevel_41_MG25::UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) {
    // Items go first, so that a landing counts in this frame's beam update; the shadows follow on
    // the new angle.
    for (SBalanceMineral& mineral : mMinerals)
        level_41_mg25::UpdateItem(mineral, dt);
    for (SBalanceWeight& weight : mWeights)
        level_41_mg25::UpdateItem(weight, dt);
    mBeam.Update(dt);
    for (SBalanceShadow& shadow : mShadows)
        shadow.Update(mBeam.Angle);
    if (mBubbles != 0)
        FollowStones();
    if (mActive != 0) {
        if (cursor != nullptr)
            PlayStep(cursor);
    } else if (mSkipping != 0 && mBeam.Settled()) {
        mSkipping = 0;
        RunAction(L"a_Back_41_MG25_complete", 0, nullptr, -1);
    }
    CBaseLevel::UpdateLevel(dt, cursor);
}

void CLevel_41_MG25::PlayStep(qmxgame::CMouseCursor* cursor) {
    if (mBeam.Settled()) {
        mActive = 0;
        for (SBalanceMineral& mineral : mMinerals) {
            // The minerals jump home without StartMove, so the right pan keeps its 37 until
            // Complete clears it.
            level_41_mg25::PlaceOn(mineral.Model, mineral.Home);
            level_41_mg25::PlaceOn(mineral.HitMesh, mineral.Home);
            mineral.State = 0;
        }
        RunAction(L"a_Back_41_MG25_complete", 0, nullptr, -1);
        return;
    }
    const Vec3 at = CursorPoint(cursor);
    const bool released = LeftButton(mGameCore, 4);
    for (SBalanceWeight& weight : mWeights) {
        if (!PointOnMesh(level_41_mg25::ClickMesh(weight), at))
            continue;
        cursor->SetCursor(L"cur_click", 0);
        weight.Hover = 1;
        // Without a click the search goes on to the minerals, so a weight and a mineral can be
        // hovered together; a click on a weight ends it.
        if (!released)
            break;
        // A weight clicked in flight turns home, whichever way it was going; a mineral clicked in
        // flight is sent to the pan.
        if (weight.State == 0) {
            level_41_mg25::StartMove(weight, level_41_mg25::PanTarget(weight));
            PlaySound(L"41_Klikaem_po_girke_1", 1.0f, 0.0f, 1);
        } else {
            level_41_mg25::StartMove(weight, weight.Home);
            PlaySound(L"41_Klikaem_po_girke_0", 1.0f, 0.0f, 1);
        }
        return;
    }
    // Counted down, so where meshes overlap the mineral with the higher number is taken.
    for (int i = kMinerals - 1; i >= 0; --i) {
        SBalanceMineral& mineral = mMinerals[i];
        if (!PointOnMesh(level_41_mg25::ClickMesh(mineral), at))
            continue;
        mineral.Hover = 1;
        cursor->SetCursor(L"cur_click", 0);
        if (!released)
            return;
        if (mineral.State == 1) {
            level_41_mg25::StartMove(mineral, mineral.Home);
            PlaySound(L"41_Klikaem_po_mineralu_0", 1.0f, 0.0f, 1);
        } else {
            level_41_mg25::StartMove(mineral, level_41_mg25::PanTarget(mineral));
            PlaySound(L"41_Klikaem_po_mineralu_1", 1.0f, 0.0f, 1);
        }
        return;
    }
}
