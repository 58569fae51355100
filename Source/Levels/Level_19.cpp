#include "Levels/Level_19.h"

#include "Levels/PuzzleCommon.h"

CLevel_19::CLevel_19(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_19::~CLevel_19() {
    Release();
}

int CLevel_19::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}

void CLevel_19::RenderObject(SRenderObject& record) {
    RenderSkippingModelName(*this, record);
}
