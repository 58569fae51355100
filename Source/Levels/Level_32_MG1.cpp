#include "Levels/Level_32_MG1.h"

CLevel_32_MG1::CLevel_32_MG1(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_32_MG1::~CLevel_32_MG1() {
    Release();
}

int CLevel_32_MG1::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}
