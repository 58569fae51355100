#include "Levels/Level_28_MG1.h"

CLevel_28_MG1::CLevel_28_MG1(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_28_MG1::~CLevel_28_MG1() {
    Release();
}

int CLevel_28_MG1::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}
