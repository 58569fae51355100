#include "Levels/Level_4_MG.h"

CLevel_4_MG::CLevel_4_MG(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_4_MG::~CLevel_4_MG() {
    Release();
}

int CLevel_4_MG::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}
