#pragma once
// The pause menu over the game (screen 10): continue, options, or leave the game.
#include <string>

#include "Interface/MenuFrame.h"
#include "qmxgame/GUIForm.h"

class CEscMenu : public qmxgame::CGUIForm {
public:
    CEscMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CEscMenu() override;

    int LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                     int extra) override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;

    virtual void UpdateAnimation(float dt);
    virtual void Show();
    // At its open position, without animation or sound.
    virtual void ShowOpened();
    virtual void Hide();

    const CMenuFrame& GetFrame() const { return mFrame; }

    static void OnContinue();
    static void OnOptions();
    static void OnExit();

private:
    CMenuFrame mFrame;
};

extern CEscMenu* EscMenu;
