#include "Levels/Level_4_MG2.h"

CLevel_4_MG2::CLevel_4_MG2(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_4_MG2::~CLevel_4_MG2() {
    Release();
}

int CLevel_4_MG2::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}
