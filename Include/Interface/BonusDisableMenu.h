#pragma once
// Tells that the bonus chapter is not open yet; the main menu routes input to it and draws it.
#include <string>

#include "Interface/OkPopup.h"

class CBonusDisableMenu : public COkPopup {
public:
    CBonusDisableMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CBonusDisableMenu() override;

    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
};

extern CBonusDisableMenu* BonusDisableMenu;
