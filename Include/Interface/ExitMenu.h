#pragma once
// Asks before the game is left; opened by the game controller over any screen, dimming it.
#include <string>

#include "Interface/MenuFrame.h"
#include "qmxgame/GUIForm.h"

class CExitMenu : public qmxgame::CGUIForm {
public:
    CExitMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CExitMenu() override;

    int LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                     int extra) override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    int Render() override;
    int Release() override;

    virtual void UpdateAnimation(float dt);
    virtual void Show();
    virtual void Hide();

    const CMenuFrame& GetFrame() const { return mFrame; }

    static void OnYes();
    static void OnNo();

private:
    CMenuFrame mFrame;
};

extern CExitMenu* ExitMenu;
