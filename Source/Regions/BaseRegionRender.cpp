// The region's drawing: in the level's normal pass, or after the level's top pass when
// the region is drawn on top.
#include "Interface/GamePanel.h"
#include "Player/SUserInfo.h"
#include "Regions/BaseRegion.h"
#include "qmxgame/GUIForm.h"
#include "qmxgame/ParticleSystem.h"

void CBaseRegion::RenderWindow(bool hintEffectsAlways) {
    RenderObjects(0);
    // An expert finds the zones without help.
    if (CurrentUser.Difficulty != 2 && mSparkleSystem != nullptr)
        mSparkleSystem->Render();
    if (mRegionForm != nullptr && mFormActive != 0)
        mRegionForm->Render();
    if (GamePanel != nullptr && (hintEffectsAlways || mHintMarker != 0))
        mHintMarker = GamePanel->RenderHintEffects(mWorldMatrix);
    RenderOverlayA();
    RenderLupa();
}

int CBaseRegion::Render() {
    if (IsMiniGameActive()) {
        RenderMiniGameMode();
        return 0;
    }
    if (mDrawOnTop != 0)
        return 0;
    RenderWindow(false);
    return 0;
}

int CBaseRegion::RenderTop() {
    if (mDrawOnTop != 0)
        RenderWindow(true);
    RenderObjects(1);
    RenderItemMenuMode();
    RenderHintWindow();
    RenderMiniGameMode();
    RenderOverlayB();
    return 0;
}
