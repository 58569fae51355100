#include "Levels/Level_1.h"

CLevel_1::CLevel_1(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_1::~CLevel_1() {
    Release();
}

int CLevel_1::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}
