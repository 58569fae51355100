#include "Levels/Level_41_MG25.h"

CLevel_41_MG25::CLevel_41_MG25(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_41_MG25::~CLevel_41_MG25() {
    Release();
}

int CLevel_41_MG25::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}
