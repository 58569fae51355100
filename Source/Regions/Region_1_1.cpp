#include "Regions/Region_1_1.h"

CRegion_1_1::CRegion_1_1(qmxgame::CGameCore* gameCore) : CBaseRegion(gameCore) {}

CRegion_1_1::~CRegion_1_1() {
    Release();
}

int CRegion_1_1::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}
