#include "Levels/Level_34.h"

#include "Levels/PuzzleCommon.h"

CLevel_34::CLevel_34(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_34::~CLevel_34() {
    Release();
}

int CLevel_34::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}

void CLevel_34::RenderObject(SRenderObject& record) {
    RenderSkippingModelName(*this, record);
}
