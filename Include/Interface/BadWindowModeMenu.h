#pragma once
// Tells that the window mode is not available; modal over any screen until its button.
#include <string>

#include "Interface/OkPopup.h"

class CBadWindowModeMenu : public COkPopup {
public:
    CBadWindowModeMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CBadWindowModeMenu() override;
};

extern CBadWindowModeMenu* BadWindowModeMenu;
