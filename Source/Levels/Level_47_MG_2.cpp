#include "Levels/Level_47_MG_2.h"

CLevel_47_MG_2::CLevel_47_MG_2(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_47_MG_2::~CLevel_47_MG_2() {
    Release();
}

int CLevel_47_MG_2::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}
