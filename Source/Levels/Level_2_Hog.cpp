#include "Levels/Level_2_Hog.h"

#include "Levels/PuzzleCommon.h"

CLevel_2_Hog::CLevel_2_Hog(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_2_Hog::~CLevel_2_Hog() {
    Release();
}

int CLevel_2_Hog::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}

void CLevel_2_Hog::RenderObject(SRenderObject& record) {
    RenderSkippingModelName(*this, record);
}
