#include "Levels/Level_35.h"

CLevel_35::CLevel_35(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_35::~CLevel_35() {
    Release();
}

int CLevel_35::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}
