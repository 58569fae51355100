#pragma once
// The pop-up of a found scroll: its text and picture. Its behaviour comes with the
// interface's own work; these are the operations the rest of the game calls.
#include <string>

#include "qmxgame/GUIForm.h"
#include "qmxmath/Vec3.h"

class CDataWindow : public qmxgame::CGUIForm {
public:
    CDataWindow(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CDataWindow() override;

    // Opens at a scene position (centred or not) with the scroll's number.
    virtual void Show(const qmxmath::Vec3& position, int centred, int index);
    virtual void Hide();
};

extern CDataWindow* DataWindow;
