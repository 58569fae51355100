#include "Regions/Region_37_1.h"

CRegion_37_1::CRegion_37_1(qmxgame::CGameCore* gameCore) : CBaseRegion(gameCore) {}

CRegion_37_1::~CRegion_37_1() {
    Release();
}

int CRegion_37_1::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}
