#pragma once
// The body the OK notices share: one polled "BOk" that closes the notice; no other control of
// the form is active. The closing hides the notice.
#include "Interface/MenuFrame.h"
#include "qmxgame/GUIForm.h"

class COkPopup : public qmxgame::CGUIForm {
public:
    COkPopup(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent,
             const SMenuFamily& family = MenuFamily::OkPopup);
    ~COkPopup() override;

    int LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                     int extra) override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;

    virtual void UpdateAnimation(float dt);
    virtual void Show();
    virtual void Hide();

    const CMenuFrame& GetFrame() const { return mFrame; }

protected:
    CMenuFrame mFrame;
    qmxgame::CGUIBaseObject* mOk = nullptr;
};
