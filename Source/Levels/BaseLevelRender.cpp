// The level's drawing, and the views of it the episode draws under its fades and windows.
#include <algorithm>

#include "Interface/GamePanel.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/StoryLists.h"
#include "MiniGame/BaseMiniGame.h"
#include "Player/SUserInfo.h"
#include "Regions/BaseRegion.h"
#include "Roliki/BaseRolik.h"
#include "qmxgame/DialogManager.h"
#include "qmxgame/ParticleSystem.h"

int CBaseLevel::Render() {
    if (GetModeType() == 1 && mMiniGame != nullptr && mMiniGame->IsBusy()) {
        RenderMiniGameMode();
        return 0;
    }
    if (GetModeType() == 4 && mOpenRegion != nullptr && mOpenRegion->IsMiniGameActive()) {
        RenderRegion();
        return 0;
    }
    RenderObjects(0);
    // The marker stays set while the panel's hint flight is under way.
    if (mHintMarker != 0 && GamePanel != nullptr)
        mHintMarker = GamePanel->RenderHintEffects(mWorldMatrix);
    // An expert finds the zones without help.
    if (CurrentUser.Difficulty != 2) {
        if (mSparkleSystem != nullptr)
            mSparkleSystem->Render();
        if (mOverlaySystem != nullptr)
            mOverlaySystem->Render();
    }
    ClearPortalEffectMarks();
    RenderOverlayA();
    RenderLupa();
    RenderRegion();
    if (GamePanel != nullptr && mPanelLock == 0)
        GamePanel->Render();
    RenderObjects(1);
    RenderItemMenuMode();
    RenderRegionTop();
    if (GamePanel != nullptr && mPanelLock == 0)
        GamePanel->RenderHintsAndItems();
    if (GamePanelDialogs != nullptr)
        GamePanelDialogs->Render();
    RenderHintWindow();
    RenderOverlayB();
    if (mPanelLock == 0)
        RenderFader();
    RenderMiniGameMode();
    return 0;
}

int CBaseLevel::RenderWithoutPanel() {
    mPanelLock = 1;
    Render();
    mPanelLock = 0;
    return 0;
}

int CBaseLevel::RenderSceneAndPanel() {
    RenderObjects(0);
    if (GamePanel != nullptr) {
        GamePanel->Render();
        GamePanel->RenderHintsAndItems();
    }
    return 0;
}

void CBaseLevel::RenderFader() {
    // While the episode waits to start another cut-scene the old one is not drawn.
    if (LevelRolik != nullptr && (mEpisod == nullptr || mEpisod->GetMode() != EM_RolikFade)) {
        // Past zero the cut-scene plays on unseen until it is unloaded.
        LevelRolik->SetAlpha(std::max(mRolikFade, 0.0f));
        LevelRolik->Render();
        LevelRolik->SetAlpha(1.0f);
    }
    if (GamePanel != nullptr && GetModeType() != 1)
        GamePanel->RenderCursorItem();
}
