#pragma once
// A message with a title and an OK button. Its behaviour comes with the
// interface's own work; these are the operations the rest of the game calls.
#include <string>

#include "qmxgame/GUIForm.h"

class CGameMsgWnd : public qmxgame::CGUIForm {
public:
    CGameMsgWnd(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CGameMsgWnd() override;

    virtual void UpdateAnimation(float dt);
    virtual void Show();
    virtual void Hide();
    // Title and text by their keys in the window's text section.
    virtual void ShowDefault(const std::wstring& titleKey, const std::wstring& textKey);
};

extern CGameMsgWnd* GameMsgWnd;
