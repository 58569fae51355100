#include "Interface/Library.h"

CLibrary* Library = nullptr;

CLibrary::CLibrary(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent) {}

CLibrary::~CLibrary() = default;

void CLibrary::Open(CBaseEpisod* /*episod*/) {}
void CLibrary::Close() {}
int CLibrary::Update(float /*dt*/, qmxgame::CMouseCursor* /*cursor*/) {
    return 0;
}
int CLibrary::UpdateFade(float /*dt*/) {
    return 0;
}
int CLibrary::Render() {
    return 0;
}
