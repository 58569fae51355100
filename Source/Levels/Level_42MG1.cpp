#include "Levels/Level_42MG1.h"

CLevel_42MG1::CLevel_42MG1(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_42MG1::~CLevel_42MG1() {
    Release();
}

int CLevel_42MG1::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}
