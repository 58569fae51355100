#include "Levels/Level_18_MG9.h"

CLevel_18_MG9::CLevel_18_MG9(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_18_MG9::~CLevel_18_MG9() {
    Release();
}

int CLevel_18_MG9::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}
