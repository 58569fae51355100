#include "Regions/Region_15_4.h"

CRegion_15_4::CRegion_15_4(qmxgame::CGameCore* gameCore) : CBaseRegion(gameCore) {}

CRegion_15_4::~CRegion_15_4() {
    Release();
}

int CRegion_15_4::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}
