// The level's drawing.
#include "Levels/BaseLevel.h"
#include "Player/SUserInfo.h"
#include "qmxgame/ParticleSystem.h"

int CBaseLevel::Render() {
    RenderObjects(0);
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
    RenderObjects(1);
    RenderOverlayB();
    return 0;
}
