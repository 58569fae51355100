#pragma once
// A message with a title and a close button, its texts taken by key from the text manager;
// the extras screen and the strategy guide route their input to it while it is up.
#include <string>

#include "Interface/MenuFrame.h"
#include "qmxgame/GUIForm.h"

class CGameMsgWnd : public qmxgame::CGUIForm {
public:
    enum EState : int { kHidden = -1, kOpening = 1, kShown = 2, kClosing = 3 };

    CGameMsgWnd(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CGameMsgWnd() override;

    int LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                     int extra) override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;

    virtual void UpdateAnimation(float dt);
    // Title and text by their keys in the section; 1.
    virtual int Show(const std::wstring& section, const std::wstring& titleKey,
                     const std::wstring& textKey);
    // Title and text by their keys in the window's own text section.
    virtual int ShowDefault(const std::wstring& titleKey, const std::wstring& textKey);
    virtual int ReturnTrue();
    virtual void Hide();

    int GetState() const { return mState; }
    qmxgame::CGUIBaseObject* GetTitle() const { return mTitle; }
    qmxgame::CGUIBaseObject* GetMessage() const { return mMessage; }

    static void OnClose();

private:
    CMenuFrame mFrame;
    int mState = kHidden;
    qmxgame::CGUIBaseObject* mTitle = nullptr;
    qmxgame::CGUIBaseObject* mMessage = nullptr;
};

extern CGameMsgWnd* GameMsgWnd;
