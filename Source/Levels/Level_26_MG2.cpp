#include "Levels/Level_26_MG2.h"

CLevel_26_MG2::CLevel_26_MG2(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_26_MG2::~CLevel_26_MG2() {
    Release();
}

int CLevel_26_MG2::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}
