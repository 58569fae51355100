// The level's drawing.
#include "Levels/BaseLevel.h"
#include "Player/SUserInfo.h"
#include "Regions/BaseRegion.h"
#include "qmxgame/ParticleSystem.h"

int CBaseLevel::Render() {
    if (GetModeType() == 4 && mOpenRegion != nullptr && mOpenRegion->IsMiniGameActive()) {
        RenderRegion();
        return 0;
    }
    RenderObjects(0);
    // An expert finds the zones without help.
    if (CurrentUser.Difficulty != 2) {
        if (mSparkleSystem != nullptr)
            mSparkleSystem->Render();
        if (mOverlaySystem != nullptr)
            mOverlaySystem->Render();
    }
    RenderOverlayA();
    RenderLupa();
    RenderRegion();
    RenderObjects(1);
    RenderRegionTop();
    RenderOverlayB();
    return 0;
}
