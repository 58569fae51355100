#include "Levels/Level_2.h"

CLevel_2::CLevel_2(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_2::~CLevel_2() {
    Release();
}

int CLevel_2::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}
