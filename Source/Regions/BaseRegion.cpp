// The region's construction and the hooks of the per-region classes.
#include "Regions/BaseRegion.h"

#include "qmxgame/ParticleSystem.h"

CBaseRegion::CBaseRegion(qmxgame::CGameCore* gameCore) : CBaseBack(gameCore) {}

CBaseRegion::~CBaseRegion() = default;

void CBaseRegion::UpdateRegion(float dt, qmxgame::CMouseCursor* /*cursor*/) {
    if (mSparkleSystem != nullptr)
        mSparkleSystem->Update(dt, nullptr);
}

void CBaseRegion::OnStateChanged() {}

// Accepted at once until the region's own opening and closing land.
int CBaseRegion::BeginClose(float /*delay*/) {
    return 1;
}
