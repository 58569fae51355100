#pragma once
// Sound volumes, the system cursor and the display. Its behaviour comes with the
// interface's own work; these are the operations the rest of the game calls.
#include <string>
#include <vector>

#include "qmxgame/GUIForm.h"

class COptionsMenu : public qmxgame::CGUIForm {
public:
    COptionsMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~COptionsMenu() override;

    virtual void UpdateAnimation(float dt);
    virtual void RefreshControls();
    // fromGame: 1 when opened from the in-game Esc menu, else 0.
    virtual void Show(int fromGame);
    virtual void Hide(int fromGame);
    int UnPause() override;
};

extern COptionsMenu* OptionsMenu;
// The options screen's names of the display modes ("%i X %i"), one per mode.
extern std::vector<std::wstring> DisplayModeNames;
