#include "Levels/Level_50_MG1.h"

CLevel_50_MG1::CLevel_50_MG1(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_50_MG1::~CLevel_50_MG1() {
    Release();
}

int CLevel_50_MG1::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}
