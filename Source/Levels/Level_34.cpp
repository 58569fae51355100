/*
 * Shakes the camera and changes its zoom slightly between two actions, with a rise and a fade of
 * one second each. UpdateLevel glides the offset between random points and scales both their
 * radius and the zoom by one intensity.
 */
#include "Levels/Level_34.h"

#include <algorithm>

#include "Levels/PuzzleCommon.h"

namespace {
constexpr float kLevel34Rate = 40.0f;
constexpr float kLevel34Radius = 5.0f;
constexpr float kLevel34Zoom = 0.015f;
}  // namespace

CLevel_34::CLevel_34(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_34::~CLevel_34() {
    Release();
}

int CLevel_34::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (SameName(name, L"a_back_start")) {
        mMode = 0;
        mRamp = 0.0f;
        mPhase = 0.0f;
        mPrevious = {0.0f, 0.0f, 0.0f};
        mNext = {0.0f, 0.0f, 0.0f};
        SetCustomRender(L"Model_Name", 1);
    } else if (SameName(name, L"a_start_up_b34")) {
        mRamp = 0.0f;
        mMode = 1;
    } else if (SameName(name, L"a_stop_up_b34")) {
        mMode = 2;
        mRamp = 1.0f;
    }
    return 1;
}

void CLevel_34::UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) {
    if (mMode != 0) {
        mRamp += dt;
        // Rising, the ramp is capped at 1; fading, it starts at 1, so 2 - mRamp runs from 1 down
        // to 0.
        float intensity = mMode == 1 ? std::min(mRamp, 1.0f) : 2.0f - mRamp;
        if (intensity < 0.0f) {
            // The camera is still applied in this last frame, which brings the zoom back to
            // exactly 1.
            mMode = 0;
            intensity = 0.0f;
        }
        mPhase += kLevel34Rate * dt;
        if (mPhase > 1.0f) {
            // Only the whole part is dropped: 1.3 becomes 0.3, so the glide keeps its pace.
            mPhase -= static_cast<float>(static_cast<int>(mPhase));
            mPrevious = mNext;
            mNext = RandomShakeTarget(kLevel34Radius * intensity);
        }
        mCamera.OffsetX = mPrevious.x + mPhase * (mNext.x - mPrevious.x);
        mCamera.OffsetZ = mPrevious.z + mPhase * (mNext.z - mPrevious.z);
        mCamera.Zoom = 1.0f + kLevel34Zoom * intensity;
        mCamera.Apply(*this);
    }
    CBaseLevel::UpdateLevel(dt, cursor);
}

void CLevel_34::RenderObject(SRenderObject& record) {
    RenderSkippingModelName(*this, record);
}
