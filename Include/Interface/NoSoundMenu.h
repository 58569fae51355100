#pragma once
// Tells that no sound output was found; the main menu opens it once a run.
#include <string>

#include "Interface/OkPopup.h"

class CNoSoundMenu : public COkPopup {
public:
    CNoSoundMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CNoSoundMenu() override;
};

extern CNoSoundMenu* NoSoundMenu;
