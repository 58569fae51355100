#include "Levels/Level_14_MG.h"

CLevel_14_MG::CLevel_14_MG(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_14_MG::~CLevel_14_MG() {
    Release();
}

int CLevel_14_MG::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}
