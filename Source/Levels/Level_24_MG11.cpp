#include "Levels/Level_24_MG11.h"

CLevel_24_MG11::CLevel_24_MG11(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_24_MG11::~CLevel_24_MG11() {
    Release();
}

int CLevel_24_MG11::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}
