#include "Interface/Map.h"

CMap* Map = nullptr;

CMap::CMap(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent) : CGUIForm(gameCore, parent) {}

CMap::~CMap() = default;

int CMap::LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags, int extra) {
    const int result = CGUIForm::LoadProperty(element, modelFile, flags, extra);
    ReadLocations(element);
    return result;
}

void CMap::Open(CBaseEpisod* /*episod*/) {}
void CMap::Close() {}
int CMap::Update(float /*dt*/, qmxgame::CMouseCursor* /*cursor*/) {
    return 0;
}
int CMap::UpdateFade(float /*dt*/) {
    return 0;
}
int CMap::Render() {
    return 0;
}
void CMap::RunPendingAction() {}
void CMap::ResetArrowTarget() {}
