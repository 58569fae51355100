#include "Regions/Region_30_2.h"

CRegion_30_2::CRegion_30_2(qmxgame::CGameCore* gameCore) : CBaseRegion(gameCore) {}

CRegion_30_2::~CRegion_30_2() {
    Release();
}

int CRegion_30_2::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}
