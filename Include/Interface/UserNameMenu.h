#pragma once
// The name entry of a new profile: from the profile list (screen 6), from the main menu's play
// button without a profile (7) and when no profile is left (28).
#include <string>

#include "Interface/MenuFrame.h"
#include "qmxgame/GUIForm.h"

namespace qmxgame {
class CGUIEditBox;
}

class CUserNameMenu : public qmxgame::CGUIForm {
public:
    CUserNameMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CUserNameMenu() override;

    int LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                     int extra) override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;

    virtual void UpdateAnimation(float dt);
    virtual void Show();
    virtual void Hide();

    qmxgame::CGUIEditBox* GetEdit() const { return mEdit; }
    qmxgame::CGUIBaseObject* GetOk() const { return mOk; }
    const CMenuFrame& GetFrame() const { return mFrame; }

    static void OnOk();
    static void OnCancel();

private:
    CMenuFrame mFrame;
    qmxgame::CGUIEditBox* mEdit = nullptr;
    qmxgame::CGUIBaseObject* mCancel = nullptr;
    qmxgame::CGUIBaseObject* mOk = nullptr;
};

extern CUserNameMenu* UserNameMenu;
