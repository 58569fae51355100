#include "Levels/Level_6.h"

CLevel_6::CLevel_6(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_6::~CLevel_6() {
    Release();
}

int CLevel_6::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}
