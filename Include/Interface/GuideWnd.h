#pragma once
// The strategy guide over the game. Its behaviour comes with the
// interface's own work; these are the operations the rest of the game calls.
#include <string>

#include "qmxgame/GUIForm.h"

class CGuideWnd : public qmxgame::CGUIForm {
public:
    CGuideWnd(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CGuideWnd() override;

    virtual void Show(int fromGame);
    virtual void Hide();

    int LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                     int extra) override;
};

extern CGuideWnd* GuideWnd;
