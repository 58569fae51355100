#include "Levels/Level_55_MG7.h"

CLevel_55_MG7::CLevel_55_MG7(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_55_MG7::~CLevel_55_MG7() {
    Release();
}

int CLevel_55_MG7::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}
