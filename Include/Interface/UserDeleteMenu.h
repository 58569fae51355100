/*
 * A confirmation form that leaves its opening and closing motion to a CMenuFrame and takes its two
 * answers through static commands.
 */
#pragma once
// Asks before a profile is deleted (screen 13); its "Name" label holds the profile's name.
#include <string>

#include "Interface/MenuFrame.h"
#include "qmxgame/GUIForm.h"

class CUserDeleteMenu : public qmxgame::CGUIForm {
public:
    CUserDeleteMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CUserDeleteMenu() override;

    int LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                     int extra) override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;

    virtual void UpdateAnimation(float dt);
    virtual void Show();
    virtual void Hide();

    const CMenuFrame& GetFrame() const { return mFrame; }

    // Static, so both fit the plain void (*)() that AddMenuCommand takes; no window is passed in,
    // hence the global pointer below.
    static void OnOk();
    static void OnCancel();

private:
    // Keeps a reference to the form it is built with and cannot be copied, so neither can this
    // window.
    CMenuFrame mFrame;
    qmxgame::CGUIBaseObject* mName = nullptr;
};

extern CUserDeleteMenu* UserDeleteMenu;
