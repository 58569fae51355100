#include "Levels/Level_39_MG.h"

CLevel_39_MG::CLevel_39_MG(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_39_MG::~CLevel_39_MG() {
    Release();
}

int CLevel_39_MG::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}
