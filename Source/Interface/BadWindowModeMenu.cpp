/*
 * An OK popup that differs from COkPopup only in using the ProfileNotice menu family.
 */
#include "Interface/BadWindowModeMenu.h"

CBadWindowModeMenu* BadWindowModeMenu = nullptr;

CBadWindowModeMenu::CBadWindowModeMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : COkPopup(gameCore, parent, MenuFamily::ProfileNotice) {}

CBadWindowModeMenu::~CBadWindowModeMenu() = default;
