// The region's construction and the hooks of the per-region classes.
#include "Regions/BaseRegion.h"

#include "qmxgame/ParticleSystem.h"

qmxgame::CGUIForm* RegionForm = nullptr;

CBaseRegion::CBaseRegion(qmxgame::CGameCore* gameCore) : CBaseBack(gameCore) {}

CBaseRegion::~CBaseRegion() = default;

void CBaseRegion::UpdateRegion(float dt, qmxgame::CMouseCursor* /*cursor*/) {
    if (mSparkleSystem != nullptr)
        mSparkleSystem->Update(dt, nullptr);
}

void CBaseRegion::OnStateChanged() {}
