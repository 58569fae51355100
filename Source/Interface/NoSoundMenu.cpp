/*
 * A COkPopup with its own type and global pointer, adding no behaviour.
 */
#include "Interface/NoSoundMenu.h"

CNoSoundMenu* NoSoundMenu = nullptr;

CNoSoundMenu::CNoSoundMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : COkPopup(gameCore, parent) {}

CNoSoundMenu::~CNoSoundMenu() = default;
