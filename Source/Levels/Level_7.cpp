#include "Levels/Level_7.h"

CLevel_7::CLevel_7(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_7::~CLevel_7() {
    Release();
}

int CLevel_7::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}
