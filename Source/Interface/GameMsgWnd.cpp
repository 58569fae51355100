/*
 * Shows a message window with a title and a text, moving it through hidden, opening, shown and
 * closing. Show and Hide start the frame's animation, and Update advances it until the frame
 * stops, then settles the state. The form itself is updated only while fully shown, so its
 * controls get no input during the animation.
 */
#include "Interface/GameMsgWnd.h"

#include "Interface/MenuWindowTools.h"
#include "qmxgame/TextManager.h"

CGameMsgWnd* GameMsgWnd = nullptr;

CGameMsgWnd::CGameMsgWnd(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent), mFrame(*this, MenuFamily::OkPopup) {
    AddMenuCommand(gameCore, L"GameMsgWnd_CloseWnd", &CGameMsgWnd::OnClose);
}

CGameMsgWnd::~CGameMsgWnd() = default;

int CGameMsgWnd::LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                              int extra) {
    const int result = CGUIForm::LoadProperty(element, modelFile, flags, extra);
    mTitle = GetChild(L"GameMsgWnd_LTitleWnd");
    mMessage = GetChild(L"GameMsgWnd_LGameMsg");
    mFrame.StartHidden();
    mState = kHidden;
    return result;
}

int CGameMsgWnd::Update(float dt, qmxgame::CMouseCursor* cursor) {
    if (mState == kOpening || mState == kClosing) {
        UpdateAnimation(dt);
    } else if (mState == kShown) {
        CGUIForm::Update(dt, cursor);
    }
    return 0;
}

void CGameMsgWnd::UpdateAnimation(float dt) {
    mFrame.UpdateAnimation(dt);
    if (mFrame.IsAnimating()) {
        return;
    }
    if (mState == kOpening) {
        mState = kShown;
    } else if (mState == kClosing) {
        mState = kHidden;
    }
}

int CGameMsgWnd::Show(const std::wstring& section, const std::wstring& titleKey,
                      const std::wstring& textKey) {
    ClearState();
    // Without a text manager or a label the window still opens, keeping the text it had.
    if (qmxgame::CTextManager* texts = GetTextManager()) {
        if (mTitle != nullptr) {
            mTitle->SetText(texts->GetText(section, titleKey));
        }
        if (mMessage != nullptr) {
            mMessage->SetText(texts->GetText(section, textKey));
        }
    }
    mState = kOpening;
    mFrame.Show();
    return 1;
}

int CGameMsgWnd::ShowDefault(const std::wstring& titleKey, const std::wstring& textKey) {
    return Show(GetKeyText(), titleKey, textKey);
}

int CGameMsgWnd::ReturnTrue() {
    return 1;
}

void CGameMsgWnd::Hide() {
    mState = kClosing;
    mFrame.Hide();
}

// Works on the global window, not on this, and does nothing while that pointer is null.
void CGameMsgWnd::OnClose() {
    if (GameMsgWnd != nullptr) {
        GameMsgWnd->Hide();
    }
}
