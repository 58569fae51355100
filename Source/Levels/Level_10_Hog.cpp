#include "Levels/Level_10_Hog.h"

#include "Levels/PuzzleCommon.h"

CLevel_10_Hog::CLevel_10_Hog(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_10_Hog::~CLevel_10_Hog() {
    Release();
}

int CLevel_10_Hog::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}

void CLevel_10_Hog::RenderObject(SRenderObject& record) {
    RenderSkippingModelName(*this, record);
}
