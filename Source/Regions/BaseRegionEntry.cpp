// Entering a region: the level opens it (flags 1) or is entered itself (flags 0). The
// window starts small and transparent, ready to grow from the click or the opener.
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Player/SUserInfo.h"
#include "Regions/BaseRegion.h"
#include "qmxgame/GUIForm.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/ParticleSystem.h"
#include "qmxsound/SoundSystem.h"

int CBaseRegion::EnterBack(int flags) {
    mSparkleSystem = nullptr;
    mOverlaySystem = nullptr;
    if (GamePanel != nullptr) {
        mOverlaySystem = GamePanel->GetRegionParticles();
        if (mOverlaySystem != nullptr)
            mOverlaySystem->Clear();
        mSparkleSystem = GamePanel->GetRegionSparkles();
        if (mSparkleSystem != nullptr) {
            mSparkleSystem->Clear();
            mSparkleSystem->SetWorldMatrix3D(qmxmath::Mat4::Identity());
        }
    }
    mAlpha = 0.0f;
    mAnimationState = 2;
    mAngle = 0.0f;
    mStartScale = 0.5f;
    mEndScale = 1.0f;
    mHintWindow = HintMenuRegion;
    if (mHintWindow != nullptr)
        mHintWindow->Hide(1, 0.0f);

    const int result = CBaseBack::EnterBack(flags);

    mWorldMatrix = qmxmath::Mat4::Scaling(0.5f, 1.0f, 0.5f);
    mWorldMatrix.m[3][2] = 50.0f;
    mCloseCode = 0;
    if (mOpenAtPoint != 0) {
        // The opener's place is known: no need to wait for the cursor.
        mAnimationState = 1;
        mWorldMatrix.m[3][0] = mOpenPoint.x;
        mWorldMatrix.m[3][2] = mOpenPoint.z;
    }
    if (mRegionForm != nullptr)
        mRegionForm->SetWorldMatrix3D(mWorldMatrix);
    SetAlphaAll(mAlpha);
    SetWorldMatrixAll();
    if (mCloseCross != nullptr)
        mCloseCross->ClearState();

    // A finished region opened again with work left counts that work anew.
    SLogicSaveInfo& store = CurrentUser.LogicSaveInfo;
    if ((flags & 1) != 0 && mParent != nullptr &&
        store.IsRegionEndDone(mParent->GetName(), GetName()))
        store.SetRegionEndCount(mParent->GetName(), GetName(),
                                CountMouseObjects(0) + CountPushObjects() + CountFindObjects());
    OnStateChanged();
    if (flags == 1 && mGameCore != nullptr && mGameCore->GetSoundSystem() != nullptr)
        mGameCore->GetSoundSystem()->Play(L"I_Otkrytie_okna", 0.0f, 1);
    mOpenAtPoint = 0;
    return result;
}
