#include "Levels/Level_26_MG.h"

CLevel_26_MG::CLevel_26_MG(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_26_MG::~CLevel_26_MG() {
    Release();
}

int CLevel_26_MG::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}
