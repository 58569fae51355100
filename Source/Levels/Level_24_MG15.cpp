#include "Levels/Level_24_MG15.h"

CLevel_24_MG15::CLevel_24_MG15(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_24_MG15::~CLevel_24_MG15() {
    Release();
}

int CLevel_24_MG15::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}
