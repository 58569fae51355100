#include "Interface/ExtrasMenuExt.h"

CExtrasMenuExt* ExtrasMenuExt = nullptr;

CExtrasMenuExt::CExtrasMenuExt(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent) {
    // Closed until opened: the main menu gives its input to it while it shows.
    SetVisible(0);
}

CExtrasMenuExt::~CExtrasMenuExt() = default;

void CExtrasMenuExt::Show(int /*unused*/) {
    SetVisible(1);
}
void CExtrasMenuExt::Hide() {
    SetVisible(0);
}
