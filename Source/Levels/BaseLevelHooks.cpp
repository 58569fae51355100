// The level's per-frame hooks, which the per-level classes override and call back.
#include "Levels/BaseLevel.h"
#include "qmxgame/ParticleSystem.h"

void CBaseLevel::UpdateLevel(float dt, qmxgame::CMouseCursor* /*cursor*/) {
    // (the cut-scene that plays on over the level fades out here once cut-scenes land)
    if (mOverlaySystem != nullptr)
        mOverlaySystem->Update(dt, nullptr);
    if (mSparkleSystem != nullptr)
        mSparkleSystem->Update(dt, nullptr);
}

int CBaseLevel::UpdateScene(float dt, qmxgame::CMouseCursor* /*cursor*/) {
    UpdateObjects(dt);
    return 0;
}

void CBaseLevel::UpdateLevelExtra(float /*dt*/) {}
