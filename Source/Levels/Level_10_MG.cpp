#include "Levels/Level_10_MG.h"

CLevel_10_MG::CLevel_10_MG(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_10_MG::~CLevel_10_MG() {
    Release();
}

int CLevel_10_MG::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}
