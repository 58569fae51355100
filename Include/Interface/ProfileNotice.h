#pragma once
// The body the profile notices share: shown over the profile list, closed by their OK command
// or Esc, and the list comes back.
#include "Interface/MenuFrame.h"
#include "qmxgame/GUIForm.h"

class CProfileNotice : public qmxgame::CGUIForm {
public:
    ~CProfileNotice() override;

    int LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                     int extra) override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;

    virtual void UpdateAnimation(float dt);
    virtual void Show();
    virtual void Hide();

    const CMenuFrame& GetFrame() const { return mFrame; }

protected:
    CProfileNotice(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    // Hides the notice; the profile list opens once the closing ends.
    void CloseToProfileList();

private:
    CMenuFrame mFrame;
};
