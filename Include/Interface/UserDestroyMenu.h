#pragma once
// Tells that a profile file is damaged; a pop-up of the main menu, which deletes the file once
// the notice has closed.
#include <string>

#include "Interface/MenuFrame.h"
#include "qmxgame/GUIForm.h"

class CUserDestroyMenu : public qmxgame::CGUIForm {
public:
    CUserDestroyMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CUserDestroyMenu() override;

    int LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                     int extra) override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;

    virtual void UpdateAnimation(float dt);
    // Shows the profile name of the damaged file (the file name before its first ".").
    virtual void Show(const std::wstring& fileName);
    virtual void Hide();

    const CMenuFrame& GetFrame() const { return mFrame; }

private:
    CMenuFrame mFrame;
    qmxgame::CGUIBaseObject* mOk = nullptr;
};

extern CUserDestroyMenu* UserDestroyMenu;
