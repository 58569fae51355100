#include "Interface/Dnevnik.h"

CDnevnik* Dnevnik = nullptr;

CDnevnik::CDnevnik(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent) {}

CDnevnik::~CDnevnik() = default;

void CDnevnik::Open(CBaseEpisod* /*episod*/) {}
void CDnevnik::Close() {}
int CDnevnik::Update(float /*dt*/, qmxgame::CMouseCursor* /*cursor*/) {
    return 0;
}
int CDnevnik::UpdateFade(float /*dt*/) {
    return 0;
}
int CDnevnik::Render() {
    return 0;
}
