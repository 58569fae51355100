/*
 * Asks whether to keep new display settings, and takes silence for a no. Show starts the
 * countdown, Update runs it down, and either a button, Escape or the end of the time gives the
 * answer. OnYes makes NewRenderParams current and stores them for the user; OnNo asks for
 * kScreenRestoreDisplay. Both leave by setting PendingMenuState.
 */
#include "Interface/SaveOptionsMenu.h"

#include <string>

#include "AppSetting.h"
#include "Game.h"
#include "Interface/MenuWindowTools.h"
#include "Player/SUserInfo.h"
#include "Player/UserList.h"
#include "Utils/Utils.h"
#include "qmxcore/InputSystem.h"
#include "qmxgame/TextManager.h"

CSaveOptionsMenu* SaveOptionsMenu = nullptr;

CSaveOptionsMenu::CSaveOptionsMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent), mFrame(*this, MenuFamily::Pause) {
    // The handlers work on the global SaveOptionsMenu, not on this object, so it has to be set
    // before the buttons can do anything.
    AddMenuCommand(gameCore, L"SaveOptionsBCYes", &CSaveOptionsMenu::OnYes);
    AddMenuCommand(gameCore, L"SaveOptionsBCNo", &CSaveOptionsMenu::OnNo);
}

CSaveOptionsMenu::~CSaveOptionsMenu() = default;

int CSaveOptionsMenu::LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                                   int extra) {
    const int result = CGUIForm::LoadProperty(element, modelFile, flags, extra);
    ReadTexts();
    mText = GetChild(L"Text");
    if (qmxgame::CGUIBaseObject* text2 = GetChild(L"Text2")) {
        text2->SetText(L"");
    }
    mFrame.StartHidden();
    return result;
}

void CSaveOptionsMenu::ReadTexts() {
    if (qmxgame::CTextManager* texts = GetTextManager()) {
        mText1 = texts->GetText(L"k_save_options_menu", L"t_text1");
        mText2 = texts->GetText(L"k_save_options_menu", L"t_text2");
    }
}

void CSaveOptionsMenu::ReLoadTexts() {
    CGUIForm::ReLoadTexts();
    ReadTexts();
    // Zero time puts the new texts into the message without shortening the countdown.
    Update(0.0f, nullptr);
}

void CSaveOptionsMenu::SetCountdownText(const wchar_t* separator) {
    if (mText != nullptr) {
        // Rounded before the cast, which alone would cut 9.8 to 9.
        mText->SetText(mText1 + separator + std::to_wstring(int(RoundFloat(mCountdown))) + L" " +
                       mText2);
    }
}

void CSaveOptionsMenu::Show() {
    mCountdown = kCountdown;
    SetCountdownText(L" ");
    mFrame.Show();
    SetPosition3D(qmxmath::Vec3{4.0f, 0.0f, 0.0f});
}

void CSaveOptionsMenu::Hide() {
    mFrame.Hide();
}

void CSaveOptionsMenu::UpdateAnimation(float dt) {
    mFrame.UpdateAnimation(dt);
}

int CSaveOptionsMenu::Update(float dt, qmxgame::CMouseCursor* cursor) {
    if (!mFrame.BeginUpdate(dt, cursor)) {
        return 0;
    }
    mCountdown -= dt;
    if (mCountdown <= 0.0f) {
        mCountdown = 0.0f;
        OnNo();
        // Leaving here keeps a click on the same frame from answering yes after the no has been
        // given.
        return 0;
    }
    SetCountdownText(L"\n ");
    CGUIForm::Update(dt, cursor);
    if (!mFrame.IsAnimating() && mFrame.IsKeyPressed(qmxcore::kVkEscape)) {
        OnNo();
    }
    return 0;
}

void CSaveOptionsMenu::OnYes() {
    if (SaveOptionsMenu == nullptr) {
        return;
    }
    SaveOptionsMenu->Hide();
    // Comes first, because the user's fields below are copied from RenderParams.
    RenderParams = NewRenderParams;
    CurrentUser.FullScreen = RenderParams.FullScreen;
    CurrentUser.Wide = RenderParams.Wide;
    // The size is kept only for full screen; accepting a windowed mode leaves the user's stored
    // width and height as they were.
    if (RenderParams.FullScreen != 0) {
        CurrentUser.Width = RenderParams.Width;
        CurrentUser.Height = RenderParams.Height;
    }
    if (UserList != nullptr) {
        UserList->AddOrReplace(CurrentUser);
    }
    SetConfig();
    PendingMenuState = ReturnState;
}

void CSaveOptionsMenu::OnNo() {
    if (SaveOptionsMenu == nullptr) {
        return;
    }
    SaveOptionsMenu->Hide();
    PendingMenuState = kScreenRestoreDisplay;
}
