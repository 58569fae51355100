#pragma once
// Tells that a profile of the typed name exists (screen 14).
#include <string>

#include "Interface/MenuFrame.h"
#include "qmxgame/GUIForm.h"

class CUserExistMenu : public qmxgame::CGUIForm {
public:
    CUserExistMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CUserExistMenu() override;

    int LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                     int extra) override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;

    virtual void UpdateAnimation(float dt);
    virtual void Show();
    virtual void Hide();

    const CMenuFrame& GetFrame() const { return mFrame; }

    // OK and Esc: back to the profile list.
    static void OnOk();

private:
    CMenuFrame mFrame;
};

extern CUserExistMenu* UserExistMenu;
