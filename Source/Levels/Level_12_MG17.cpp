#include "Levels/Level_12_MG17.h"

CLevel_12_MG17::CLevel_12_MG17(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_12_MG17::~CLevel_12_MG17() {
    Release();
}

int CLevel_12_MG17::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}
