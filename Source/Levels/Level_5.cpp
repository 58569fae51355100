#include "Levels/Level_5.h"

CLevel_5::CLevel_5(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_5::~CLevel_5() {
    Release();
}

int CLevel_5::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}
