// The region's frame: growing out of the click, playing, and shrinking back when the level
// closes it. The window's place and size live in the world matrix (x and z scaled, y not),
// which the frame and every object share, so they move as one.
#include <cmath>

#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Player/SUserInfo.h"
#include "Regions/BaseRegion.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/Camera.h"
#include "qmxgame/GUIForm.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/ParticleSystem.h"
#include "qmxmath/MathConstants.h"
#include "qmxsound/SoundSystem.h"

namespace {

using qmxmath::kHalfPi;
// Radians a second: a quarter turn of the sine takes pi/6 s.
constexpr float kAnimationSpeed = 3.0f;
// Where the open window sits.
constexpr float kOpenZ = 50.0f;

// The phase's ease: 1.0 and the animation over once past a quarter turn.
float EaseRegion(float& angle, int& state) {
    // Serves both directions: state 1 or -1 becomes 0 through the reference. At 60 frames a second
    // the angle grows 0.05 a frame, so from 0 the 32nd step gives 1.6, past 1.571, and ends the
    // phase.
    if (angle > kHalfPi) {
        state = 0;
        angle = kHalfPi;
        return 1.0f;
    }
    return std::sin(angle);
}

}  // namespace

// As e goes from 0 to 1 the scale goes from start to end: opening from 0.5 to 1.0 gives 0.75 at e
// = 0.5, closing from 1.0 to 0.3 gives 0.65. Set mAlpha before the call, as it is passed on here.
void CBaseRegion::PlaceWindow(float e, float x, float z) {
    const float scale = e * mEndScale + (1.0f - e) * mStartScale;
    mWorldMatrix.m[0][0] = scale;
    mWorldMatrix.m[2][2] = scale;
    mWorldMatrix.m[3][0] = x;
    mWorldMatrix.m[3][2] = z;
    if (mRegionForm != nullptr)
        mRegionForm->SetWorldMatrix3D(mWorldMatrix);
    SetAlphaAll(mAlpha);
}

// Returns 0 while the region is to stay open. Another value asks the level to close it: 1 for the
// cross, 3 for finished work, or the code a Close Region command left.
int CBaseRegion::Update(float dt, qmxgame::CMouseCursor* cursor) {
    // EnterBack leaves state 2 when it was given no opening point, so the cursor's place becomes
    // it. The state then turns to 1 and the block below runs in the same frame.
    if (mAnimationState == 2) {
        qmxgame::CMouseCursor* mouse =
            cursor != nullptr ? cursor : (mGameCore ? mGameCore->GetMouseCursor() : nullptr);
        qmxgame::CCamera* camera = mGameCore ? mGameCore->GetCamera() : nullptr;
        qmxcore::CRenderSystem* render = mGameCore ? mGameCore->GetRenderSystem() : nullptr;
        if (mouse != nullptr) {
            qmxmath::Vec2 screen;
            mouse->GetPosition2D(screen, 1);
            if (camera != nullptr && render != nullptr)
                camera->OrthoScreenToWorld(mOpenPoint, render->Get2DWidth(), render->Get2DHeight(),
                                           screen, 1);
        }
        mWorldMatrix.m[3][0] = mOpenPoint.x;
        mWorldMatrix.m[3][2] = mOpenPoint.z;
        if (mRegionForm != nullptr)
            mRegionForm->SetWorldMatrix3D(mWorldMatrix);
        mAnimationState = 1;
    }
    if (mAnimationState == 1) {
        mAngle += kAnimationSpeed * dt;
        const float e = EaseRegion(mAngle, mAnimationState);
        mAlpha = e;
        if (mRegionForm != nullptr)
            mRegionForm->SetAlpha(e);
        // Slides from the opening point to x 0, z 50: from (200, -50) the window is at (100, 0)
        // when e is 0.5.
        PlaceWindow(e, (1.0f - e) * mOpenPoint.x, (1.0f - e) * mOpenPoint.z + e * kOpenZ);
        SetWorldMatrixAll();
        UpdateObjects(dt);
        UpdateAmbientSoundGroups(dt);
        UpdateMusik(dt);
        UpdateSounds();
        // Leaves before UpdateMouse, so a window still growing picks nothing.
        return 0;
    }
    if (mAnimationState == -1)
        return 0;
    // An active mini-game holds back everything below, so a close code waits until it ends.
    if (IsMiniGameActive()) {
        UpdateMiniGameMode(dt, cursor);
        return 0;
    }
    if (mCloseCode != 0)
        return mCloseCode;

    SLogicSaveInfo& store = CurrentUser.LogicSaveInfo;
    // Closes by itself once the end is done, no work is left and nothing queued or fading is still
    // running. mParent is tested before its name is asked for.
    if (mModes.empty() && IsDelayedQueueEmpty() && mFadingObjects.empty() && mOverlayAState == 0 &&
        mParent != nullptr && store.IsRegionEndDone(mParent->GetName(), GetName()) &&
        CountMouseObjects(0) + CountPushObjects() + CountFindObjects() == 0)
        return 3;

    // Stays 0 when the cross is inactive or the cursor is over the panel: no click, and no "over"
    // passed to UpdateMouse.
    int flags = 0;
    if (mCloseCross != nullptr && mFormActive != 0 && GamePanel != nullptr &&
        !GamePanel->IsCursorOverPanel(cursor, 1)) {
        mCloseCross->Update(dt, cursor);
        flags = mCloseCross->GetEvent();
    }
    const bool clicked = (flags & qmxgame::GUI_EVENT_CLICK) != 0;
    if (mModes.empty() && clicked && IsDelayedQueueEmpty())
        return 1;
    // The tutorial's hint that points at the cross lets the cross through.
    if (HintMenuRegion != nullptr && GetModeType() == 12 && mHintName == L"HintKrestik" &&
        clicked) {
        HideHint(L"HintKrestik");
        HintMenuRegion->Hide(1, 0.0f);
        return 1;
    }

    if (mSparkleSystem != nullptr)
        mSparkleSystem->Update(dt, nullptr);
    UpdateDelayedCommands(dt);
    // Over the cross nothing of the region is picked.
    UpdateMouse(dt, cursor, flags & qmxgame::GUI_EVENT_OVER);
    UpdateZoneSparkles(dt);
    UpdateFadingObjects(dt, 1.0f);
    UpdatePathObjects(dt);
    UpdateZoom(dt, 0);
    UpdateRegion(dt, cursor);
    UpdateMiniGameMode(dt, cursor);
    UpdateItemMenuMode(dt, cursor);
    UpdatePendingActionsMode(dt);
    UpdateOverlayA(dt);
    UpdateOverlayB(dt);
    UpdateLupaMode(dt);
    UpdateHighlights(dt);
    UpdateAmbientSoundGroups(dt);
    UpdateMusik(dt);
    UpdateSounds();
    UpdateHintWindow(dt, cursor);
    return 0;
}

int CBaseRegion::BeginClose(float delay) {
    // Refused while the window is still opening or already closing, so a second call cannot
    // restart the shrinking.
    if (mAnimationState != 0)
        return 0;
    mAlpha = 1.0f;
    mAnimationState = -1;
    // The phase starts below zero: the window holds still until it reaches zero.
    mAngle = -kAnimationSpeed * delay;
    mStartScale = 1.0f;
    mEndScale = 0.3f;
    if (mGameCore != nullptr && mGameCore->GetSoundSystem() != nullptr)
        mGameCore->GetSoundSystem()->Play(L"I_Zakrytie_okna", 0.0f, 1);
    if (GamePanel != nullptr && GamePanel->HasCursorItemObject())
        GamePanel->ReturnCursorItem(1);
    RunActionE(L"close_region", RUN_NORMAL, nullptr, -1);
    if (GamePanel != nullptr)
        GamePanel->StopHintEffects();
    return 1;
}

int CBaseRegion::UpdateClose(float dt, qmxgame::CMouseCursor* cursor) {
    float alphaFactor = 1.0f;
    if (mAnimationState == -1) {
        // After BeginClose with a delay of 0.5 the angle starts at -1.5 and needs 0.5 s to reach
        // 0; the shrinking then takes about 0.52 s more.
        mAngle += kAnimationSpeed * dt;
        if (mAngle >= 0.0f) {
            const float e = EaseRegion(mAngle, mAnimationState);
            mAlpha = 1.0f - e;
            if (mRegionForm != nullptr)
                mRegionForm->SetAlpha(mAlpha);
            PlaceWindow(e, e * mOpenPoint.x, (1.0f - e) * kOpenZ + e * mOpenPoint.z);
            alphaFactor = mAlpha;
        }
    }
    UpdateFadingObjects(dt, alphaFactor);
    SetWorldMatrixAll();
    UpdateObjects(dt);
    UpdateZoneSparkles(dt);
    UpdateRegion(dt, cursor);
    UpdateHighlights(dt);
    if (mHintWindow != nullptr)
        mHintWindow->Update(dt, cursor);
    // Gives 1 while the window is still closing; EaseRegion sets the state to 0 on the last step,
    // and that same call returns 0.
    return mAnimationState != 0 ? 1 : 0;
}
