#include "Levels/Level_36_MG.h"

CLevel_36_MG::CLevel_36_MG(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_36_MG::~CLevel_36_MG() {
    Release();
}

int CLevel_36_MG::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}
