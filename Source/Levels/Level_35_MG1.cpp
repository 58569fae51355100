#include "Levels/Level_35_MG1.h"

CLevel_35_MG1::CLevel_35_MG1(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_35_MG1::~CLevel_35_MG1() {
    Release();
}

int CLevel_35_MG1::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}
