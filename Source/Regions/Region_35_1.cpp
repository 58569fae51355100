#include "Regions/Region_35_1.h"

CRegion_35_1::CRegion_35_1(qmxgame::CGameCore* gameCore) : CBaseRegion(gameCore) {}

CRegion_35_1::~CRegion_35_1() {
    Release();
}

int CRegion_35_1::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}
