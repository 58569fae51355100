/*
 * Tracks a button's hover and press state under the cursor and draws the model that fits it.
 * Update sets mState to 0 for idle, 1 for hovered or 2 for pressed, and Render chooses by it.
 * sHoverTaken is shared by all buttons, so the first one under the cursor takes the hover;
 * ResetHover has to run before each round of updates, or no button can be hovered again.
 */
#include "Levels/Button.h"

#include <algorithm>

#include "qmxcore/InputSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/TriangleObject3D.h"

qmxgame::CGameCore* CButton::sGameCore = nullptr;
int CButton::sHoverTaken = 0;

CButton::CButton() = default;

CButton::~CButton() = default;

void CButton::SetGameCore(qmxgame::CGameCore* core) {
    sGameCore = core;
}

void CButton::ResetHover() {
    sHoverTaken = 0;
}

void CButton::Update(float dt, qmxgame::CMouseCursor* cursor) {
    // Kept so that a caller can compare the two states and notice a change such as a release.
    mPrevState = mState;
    mHovered = 0;
    if (cursor != nullptr) {
        qmxmath::Vec3 point;
        cursor->GetPosition3D(point, 1);
        if (mHitMesh == nullptr || !mHitMesh->PickOrthoPointY(point)) {
            // Leaving while held clears the previous state too: no click.
            mState = 0;
            mPrevState = 0;
        } else {
            if (sHoverTaken == 0) {
                sHoverTaken = 1;
                mHovered = 1;
                mState = 1;
                if (mSetCursorOnHover == 1)
                    cursor->SetCursor(L"cur_click", 0);
            }
            const qmxcore::CInputSystem* input =
                sGameCore != nullptr ? sGameCore->GetInputSystem() : nullptr;
            if (input != nullptr) {
                if (input->IsButton(0, 1) || input->IsButton(0, 2))
                    mState = 2;
                else if (input->IsButton(0, 4))
                    mState = 0;
            }
        }
    }
    // The glow fills in 1/12 second and fades in 1/8: with dt 0.05 it gains 0.6 or loses 0.4.
    mGlow += mHovered == 1 ? 12.0f * dt : -8.0f * dt;
    mGlow = std::clamp(mGlow, 0.0f, 1.0f);
}

void CButton::Render() {
    switch (mState) {
        case 0:
            if (mModel != nullptr)
                mModel->Render();
            break;
        case 1:
            if (mModelOver != nullptr) {
                mModelOver->Render();
            } else if (mModel != nullptr) {
                // Without a hover model the normal one is drawn twice, the overlay pass
                // brightening with mGlow.
                mModel->Render();
                mModel->RenderAsOverlay(mGlow);
            }
            break;
        case 2:
            if (mModelPressed != nullptr)
                mModelPressed->Render();
            else if (mModel != nullptr)
                mModel->Render();
            break;
        default:
            break;
    }
}
