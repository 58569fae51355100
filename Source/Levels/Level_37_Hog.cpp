#include "Levels/Level_37_Hog.h"

CLevel_37_Hog::CLevel_37_Hog(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_37_Hog::~CLevel_37_Hog() {
    Release();
}

int CLevel_37_Hog::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}
