// Linking a scene to its episode and entering it. A scene is loaded once and serves one
// episode after another, so every link and every entry starts from a wiped run-time state;
// what survives a visit lives in the player's record and comes back on entry.
#include "Interface/GamePanel.h"
#include "Levels/BaseBack.h"
#include "Player/SUserInfo.h"
#include "qmxgame/GManagerAmbientSound.h"
#include "qmxgame/GManagerSound.h"
#include "qmxgame/StaticObject3D.h"

void CBaseBack::WipeRunTimeState() {
    // Modes are dropped without their leave steps: the scene they belonged to is gone.
    ForgetModes();
    // View matrix, zoom state, target zoom and frame scale, camera and camera-move lists.
    ResetZoom();
    mWorldMatrix = qmxmath::Mat4::Identity();
    ResetPaths();
    RemoveAllZoneSparkles();
    mHighlights.clear();
    mDelayedCommands.clear();
    mHintName.clear();
}

int CBaseBack::AttachEpisode(CBaseEpisod* episod, CBaseBack* parent) {
    // Not through SetEpisode: a level's SetEpisode goes through its AttachEpisode.
    WipeRunTimeState();
    mEpisod = episod;
    mParent = parent;
    // A new episode declares its ambience afresh.
    mAmbientSoundGroups.clear();
    mGlobalAmbientVolumes.clear();
    return 1;
}

int CBaseBack::SetEpisode(CBaseEpisod* episod, CBaseBack* parent) {
    WipeRunTimeState();
    mEpisod = episod;
    mParent = parent;
    return 1;
}

int CBaseBack::EnterBack(int flags) {
    WipeRunTimeState();
    // The overlay pictures are the panel's, looked up when drawn (OverlayAPicture); the
    // zoom frame is taken now and placed above the picture.
    if (GamePanel != nullptr) {
        mLupaObject = GamePanel->GetDirka();
        if (mLupaObject != nullptr)
            mLupaObject->SetPosition3D({0.0f, 250.0f, 0.0f});
    }
    mZoomSpeed = 1.0f;
    mShowFrame = 1;
    SetCameraObjectsAlpha(1.0f);

    ResetObjects();
    ResetFadedAlpha();
    HideLogicObjects();
    RestoreFromSaveInfo();
    RestoreLogicObjects(1);
    SetRender2DAll(1);

    mHintName.clear();
    if (mAmbientManager != nullptr)
        mAmbientManager->Reset();
    if (mMusikManager != nullptr)
        mMusikManager->Reset();
    if (mSoundManager != nullptr)
        mSoundManager->Reset();

    mGlobalAmbientVolumes.clear();
    RunActionE(L"a_global_ambient", RUN_NORMAL, nullptr, -1);
    if ((flags & 1) != 0) {
        RunActionE(L"a_back_start", RUN_NORMAL, nullptr, -1);
        // An entry action that does not finish (answers 0) runs again on the next entry.
        SLogicSaveInfo& store = CurrentUser.LogicSaveInfo;
        if (store.HasBegCount(GetName()) && RunActionE(L"a_back_beg", RUN_NORMAL, nullptr, -1) != 0)
            store.DecBegCount(GetName());
    }

    SetupPortals();
    mHintMarker = 0;
    return 1;
}
