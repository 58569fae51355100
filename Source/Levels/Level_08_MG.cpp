#include "Levels/Level_08_MG.h"

#include "Levels/PuzzleCommon.h"

CLevel_08_MG::CLevel_08_MG(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_08_MG::~CLevel_08_MG() {
    Release();
}

int CLevel_08_MG::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}

void CLevel_08_MG::RenderObject(SRenderObject& record) {
    RenderSkippingModelName(*this, record);
}
