// The light ray, the mirrors and what they share: the rules, apart from the level.
#include <cmath>
#include <numbers>

#include "Levels/Level_26_MG2.h"
#include "Levels/PuzzleCommon.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

using qmxmath::Vec3;

void CLevel_26_MG2::CRay::SetOrigin(float x, float y, float z) {
    mX = x;
    mY = y;
    mZ = z;
}

void CLevel_26_MG2::CRay::SetAngle(float angle) {
    mAngle = angle;
}

void CLevel_26_MG2::CRay::SetAngleOffset(float offset) {
    mOffset = offset;
}

void CLevel_26_MG2::CRay::Reset() {
    mLength = 0.0f;
}

// The ray lies in a plane of constant y: angle 0 runs along +x and pi / 2 along +z.
Vec3 CLevel_26_MG2::CRay::Tip() const {
    const float theta = Angle();
    return Origin() + Vec3{std::cos(theta), 0.0f, std::sin(theta)} * mLength;
}

// Each call either lights what the tip touches or lets the ray grow, so a ray halts at its target
// and grows on once the target is gone. Only the tip is tested, so RaySpeed * dt has to stay
// smaller than a hit mesh, or the ray can jump over it.
void CLevel_26_MG2::CRay::Update(float dt, qmxgame::CMouseCursor* /*cursor*/) {
    if (mOffset >= kNoRay)
        return;
    // A mirror's ray starts at the position of its own hit mesh, so the tip is not tested until it
    // is longer than kHitFrom.
    if (mLength > kHitFrom && mLength < kMaxLength) {
        const Vec3 tip = Tip();
        for (CPicObj* object : PicObjects) {
            if (object->HitTest(tip) == 0)
                continue;
            object->SetLit();
            // Handing on the angle at each hit lets a whole chain follow when an earlier mirror is
            // turned.
            if (auto* mirror = dynamic_cast<CMirror*>(object))
                mirror->SetRayAngle(Angle());
            return;
        }
    }
    if (mLength >= kMaxLength && mLength > kHitFrom) {
        mLength = kMaxLength;
        return;
    }
    mLength += RaySpeed * dt;
}

void CLevel_26_MG2::CRay::Render() {
    if (mOffset >= kNoRay || RayModel == nullptr)
        return;
    // The model faces a quarter turn away from the light's path: light along +z, angle pi / 2,
    // gives theta 0 and the direction +x.
    const float theta = Angle() - std::numbers::pi_v<float> / 2.0f;
    // Other rays use the same model, so each one sets alpha, place, direction and scale afresh
    // before drawing.
    RayModel->SetAlpha(1.0f - FadeTimer);
    RayModel->SetPosition3D(Origin());
    RayModel->SetDirection3D({std::cos(theta), 0.0f, std::sin(theta)});
    // A length of 280 gives the scale -1, and a length of 70 gives -0.25.
    RayModel->SetScaleX(-mLength / 280.0f);
    RayModel->SetRender2D(0);
    RayModel->Render();
}

void CLevel_26_MG2::CPicObj::SetHitMesh(qmxgame::CTriangleObject3D* mesh) {
    mHitMesh = mesh;
}

void CLevel_26_MG2::CPicObj::SetLit() {
    mLit = 1;
}

int CLevel_26_MG2::CPicObj::IsLit() {
    return mLit;
}

int CLevel_26_MG2::CPicObj::HitTest(const Vec3& point) {
    return PointOnMesh(mHitMesh, point) ? 1 : 0;
}

void CLevel_26_MG2::CPicObj::ClearLit() {
    mLit = 0;
}

Vec3 CLevel_26_MG2::CMirror::GetPosition() {
    return mModels[0] != nullptr ? mModels[0]->GetPosition3D() : Vec3{0.0f, 0.0f, 0.0f};
}

// The light grows again from the mirror after each turn. mState indexes mAngles here, so it has to
// be within 0 to 3.
void CLevel_26_MG2::CMirror::AimRay() {
    mRay.Reset();
    mRay.SetAngleOffset(mAngles[mState]);
}

void CLevel_26_MG2::CMirror::Init() {
    mState = 0;
    mGlow = 0.0f;
    mWinState = 0;
    mPrevLit = 0;
    mLit = 0;
    mHover = 0;
    AimRay();
}

void CLevel_26_MG2::CMirror::SetModels(qmxgame::CStaticObject3D* m0, qmxgame::CStaticObject3D* m1,
                                       qmxgame::CStaticObject3D* m2, qmxgame::CStaticObject3D* m3) {
    mModels[0] = m0;
    mModels[1] = m1;
    mModels[2] = m2;
    mModels[3] = m3;
}

void CLevel_26_MG2::CMirror::SetAngles(float a0, float a1, float a2, float a3) {
    mAngles[0] = a0;
    mAngles[1] = a1;
    mAngles[2] = a2;
    mAngles[3] = a3;
}

void CLevel_26_MG2::CMirror::SetRayAngle(float angle) {
    mRay.SetAngle(angle);
}

void CLevel_26_MG2::CMirror::ApplyWinState() {
    SetState(mWinState);
}

// A number outside 0 to 3 leaves the state as it was, but the ray is still restarted.
void CLevel_26_MG2::CMirror::SetState(int n) {
    if (n >= 0 && n <= 3)
        mState = n;
    AimRay();
}

void CLevel_26_MG2::CMirror::PrevState() {
    // Clicks run through the states downwards: 0, 3, 2, 1 and back to 0.
    mState = mState == 0 ? 3 : mState - 1;
    AimRay();
}

void CLevel_26_MG2::CMirror::SyncLit(float /*dt*/, qmxgame::CMouseCursor* /*cursor*/) {
    if (mLit == mPrevLit)
        return;
    mPrevLit = mLit;
    // UpdateRay stands still without light, so the old length would otherwise reappear at once
    // when the mirror is lit again.
    if (mLit == 0)
        mRay.Reset();
}

void CLevel_26_MG2::CMirror::UpdateRay(float dt, qmxgame::CMouseCursor* cursor) {
    if (mLit != 0)
        mRay.Update(dt, cursor);
}

void CLevel_26_MG2::CMirror::UpdateInput(float dt, qmxgame::CMouseCursor* cursor) {
    mHover = 0;
    if (cursor != nullptr && PointOnMesh(mHitMesh, CursorPoint(cursor))) {
        mHover = 1;
        cursor->SetCursor(L"cur_click", 0);
        if (LeftButton(mLevel->GameCore(), 4)) {
            PrevState();
            mLevel->PlaySound(L"26_Povorachivaem_zerkalo", 1.0f, 0.0f, 1);
        }
    }
    // The glow takes an eighth of a second to rise or fall: 8 * 0.125 = 1.
    mGlow += (mHover != 0 ? 8.0f : -8.0f) * dt;
    mGlow = mGlow < 0.0f ? 0.0f : (mGlow > 1.0f ? 1.0f : mGlow);
}

void CLevel_26_MG2::CMirror::Render() {
    if (mState < 0 || mState >= 4)
        return;
    if (mModels[mState] != nullptr) {
        mModels[mState]->Render();
        mModels[mState]->RenderAsOverlay(mGlow);
    }
    if (mLit == 0)
        return;
    if (qmxgame::CStaticObject3D* lit = mLitModels[mState]) {
        lit->SetAlpha(1.0f - FadeTimer);
        lit->Render();
    }
    mRay.Render();
}
