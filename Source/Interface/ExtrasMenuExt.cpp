#include "Interface/ExtrasMenuExt.h"

CExtrasMenuExt* ExtrasMenuExt = nullptr;

CExtrasMenuExt::CExtrasMenuExt(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent) {}

CExtrasMenuExt::~CExtrasMenuExt() = default;

void CExtrasMenuExt::Show(int /*unused*/) {}
void CExtrasMenuExt::Hide() {}
