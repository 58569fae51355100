#include "Levels/Level_35_1.h"

CLevel_35_1::CLevel_35_1(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_35_1::~CLevel_35_1() {
    Release();
}

int CLevel_35_1::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}
