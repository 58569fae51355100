#pragma once
// The diary. Its behaviour comes with the interface's own work; these are the
// operations the episode and the scenes call.
#include <string>

#include "qmxgame/GUIForm.h"

class CBaseEpisod;

class CDnevnik : public qmxgame::CGUIForm {
public:
    CDnevnik(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CDnevnik() override;

    // Prepares the contents from the player's record and starts the opening fade.
    virtual void Open(CBaseEpisod* episod);
    // Starts the closing fade with its sound.
    virtual void Close();
    // Non-zero when the player closed the window.
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    // 1 in the update in which the opening or the closing ends, else 0.
    virtual int UpdateFade(float dt);
    int Render() override;
};

extern CDnevnik* Dnevnik;
