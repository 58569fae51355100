#include "Levels/Level_27_MG1.h"

CLevel_27_MG1::CLevel_27_MG1(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_27_MG1::~CLevel_27_MG1() {
    Release();
}

int CLevel_27_MG1::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}
