#pragma once
// The extras: wallpapers, concept art, cut-scenes, music and mini-game replays. For now the
// screen's frame: it opens from the main menu and its menu button leaves it again; the pages
// come with the interface's own work.
#include <string>

#include "qmxgame/GUIForm.h"

class CExtrasMenuExt : public qmxgame::CGUIForm {
public:
    CExtrasMenuExt(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CExtrasMenuExt() override;

    virtual void Show(int unused);
    virtual void Hide();

    // "ExtrMExt_CloseWindow": back to the main menu.
    void CloseWindow();
};

extern CExtrasMenuExt* ExtrasMenuExt;
