#include "Regions/Region_45_1.h"

CRegion_45_1::CRegion_45_1(qmxgame::CGameCore* gameCore) : CBaseRegion(gameCore) {}

CRegion_45_1::~CRegion_45_1() {
    Release();
}

int CRegion_45_1::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}
