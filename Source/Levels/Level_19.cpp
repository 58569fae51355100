/*
 * Plays a short camera move on entering the level: the view starts shifted and zoomed, then glides
 * back to the default camera. OnAction arms the move at scene start if the saved state asks for
 * it. UpdateLevel then advances mProgress and applies the camera until progress reaches 1.
 * UpdateScene applies the same mCamera on every call, so both paths show one shared view.
 */
#include "Levels/Level_19.h"

#include "Levels/PuzzleCommon.h"
#include "Player/SUserInfo.h"

namespace {
constexpr float kLevel19StartX = 263.0f;
constexpr float kLevel19StartZ = 103.0f;
constexpr float kLevel19StartZoom = 2.0f;
constexpr float kLevel19Speed = 0.5f;
}  // namespace

CLevel_19::CLevel_19(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_19::~CLevel_19() {
    Release();
}

int CLevel_19::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (SameName(name, L"a_back_start")) {
        mProgress = 0.0f;
        mMoving = 0;
        mCamera = SSceneCamera();
        if (CurrentUser.LogicSaveInfo.GetSimpleState(L"find", L"B19_camera_move") == 1) {
            mCamera.OffsetX = kLevel19StartX;
            mCamera.OffsetZ = kLevel19StartZ;
            mCamera.Zoom = kLevel19StartZoom;
            mMoving = 1;
            RunAction(L"B19_camera_movement", 0, nullptr, -1);
        }
    }
    return 1;
}

void CLevel_19::UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) {
    if (mMoving == 1) {
        // Progress runs at 0.5 per second, so the glide takes two seconds. After one second
        // mProgress is 0.5, the offsets are 131.5 and 51.5 and the zoom is 1.5.
        mProgress += kLevel19Speed * dt;
        if (mProgress < 1.0f) {
            mCamera.OffsetX = (1.0f - mProgress) * kLevel19StartX;
            mCamera.OffsetZ = (1.0f - mProgress) * kLevel19StartZ;
            mCamera.Zoom = kLevel19StartZoom - mProgress;
        } else {
            mMoving = 0;
            // The move ends on a fresh default camera, not on the last computed step, so no
            // leftover offset or overshoot stays in the view.
            mCamera = SSceneCamera();
        }
        // Only while the move runs: a portal's camera flight owns the view afterwards.
        mCamera.Apply(*this);
    }
    CBaseLevel::UpdateLevel(dt, cursor);
}

int CLevel_19::UpdateScene(float dt, qmxgame::CMouseCursor* cursor) {
    mCamera.Apply(*this);
    return CBaseLevel::UpdateScene(dt, cursor);
}

void CLevel_19::RenderObject(SRenderObject& record) {
    RenderSkippingModelName(*this, record);
}
