/*
 * Answers 1 to any action, whatever its name or type, and does nothing.
 */
#include "Levels/Level_32_MG2.h"

CLevel_32_MG2::CLevel_32_MG2(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_32_MG2::~CLevel_32_MG2() {
    Release();
}

int CLevel_32_MG2::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}
