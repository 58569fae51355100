#include "Levels/Level_48_1.h"

CLevel_48_1::CLevel_48_1(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_48_1::~CLevel_48_1() {
    Release();
}

int CLevel_48_1::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}
