#include "Levels/Level_25.h"

CLevel_25::CLevel_25(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_25::~CLevel_25() {
    Release();
}

int CLevel_25::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}
