#include "Levels/Level_33_MG2.h"

CLevel_33_MG2::CLevel_33_MG2(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_33_MG2::~CLevel_33_MG2() {
    Release();
}

int CLevel_33_MG2::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}
