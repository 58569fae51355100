#pragma once
// The collectible notice over the game: the first one found, or all of them.
#include <string>

#include "Interface/OkPopup.h"

class CBeyondMenu : public COkPopup {
public:
    CBeyondMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CBeyondMenu() override;

    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    void Show() override;
};

extern CBeyondMenu* BeyondMenu;
