#include "Regions/Region_2_2.h"

CRegion_2_2::CRegion_2_2(qmxgame::CGameCore* gameCore) : CBaseRegion(gameCore) {}

CRegion_2_2::~CRegion_2_2() {
    Release();
}

int CRegion_2_2::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}
