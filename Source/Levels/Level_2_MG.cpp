#include "Levels/Level_2_MG.h"

CLevel_2_MG::CLevel_2_MG(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_2_MG::~CLevel_2_MG() {
    Release();
}

int CLevel_2_MG::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}
