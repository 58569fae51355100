#include "Levels/Level_17_MG.h"

CLevel_17_MG::CLevel_17_MG(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_17_MG::~CLevel_17_MG() {
    Release();
}

int CLevel_17_MG::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}
