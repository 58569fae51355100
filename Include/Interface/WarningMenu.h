#pragma once
// Asks before the play menu switches between the main story and the bonus chapter, which
// starts the story anew; the screen below is dimmed.
#include <string>

#include "Interface/MenuFrame.h"
#include "qmxgame/GUIForm.h"

class CWarningMenu : public qmxgame::CGUIForm {
public:
    CWarningMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CWarningMenu() override;

    int LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                     int extra) override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    int Render() override;
    int Release() override;

    virtual void UpdateAnimation(float dt);
    virtual void Show();
    virtual void Hide();

    const CMenuFrame& GetFrame() const { return mFrame; }

private:
    CMenuFrame mFrame;
    qmxgame::CGUIBaseObject* mYes = nullptr;
    qmxgame::CGUIBaseObject* mNo = nullptr;
    qmxgame::CGUIBaseObject* mText1 = nullptr;
    qmxgame::CGUIBaseObject* mText2 = nullptr;
};

extern CWarningMenu* WarningMenu;
