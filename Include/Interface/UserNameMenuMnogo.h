#pragma once
// Tells that there are as many profiles as the list keeps (screen 29).
#include <string>

#include "Interface/MenuFrame.h"
#include "qmxgame/GUIForm.h"

class CUserNameMenuMnogo : public qmxgame::CGUIForm {
public:
    CUserNameMenuMnogo(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CUserNameMenuMnogo() override;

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

extern CUserNameMenuMnogo* UserNameMenuMnogo;
