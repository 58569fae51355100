#pragma once
// The extras: wallpapers, concept art, cut-scenes, music and mini-game replays. Its behaviour comes
// with the interface's own work; these are the operations the rest of the game calls.
#include <string>

#include "qmxgame/GUIForm.h"

class CExtrasMenuExt : public qmxgame::CGUIForm {
public:
    CExtrasMenuExt(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CExtrasMenuExt() override;

    virtual void Show(int unused);
    virtual void Hide();
};

extern CExtrasMenuExt* ExtrasMenuExt;
