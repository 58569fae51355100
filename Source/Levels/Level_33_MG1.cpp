#include "Levels/Level_33_MG1.h"

CLevel_33_MG1::CLevel_33_MG1(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_33_MG1::~CLevel_33_MG1() {
    Release();
}

int CLevel_33_MG1::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}
