/*
 * Runs the window that asks whether to quit: Yes sets PendingMenuState to kScreenQuit, No sets it
 * back to the current ScreenState, and both hide the window. The handlers reach it through the
 * global ExitMenu pointer and do nothing while that is null. Dimming, animation and visibility are
 * left to mFrame.
 */
#include "Interface/ExitMenu.h"

#include "Game.h"
#include "Interface/MenuWindowTools.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/InputSystem.h"

CExitMenu* ExitMenu = nullptr;

namespace {
constexpr const char* kExitMenuSource = "Source/Interface/ExitMenu";
}

CExitMenu::CExitMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent), mFrame(*this, MenuFamily::Exit) {
    AddMenuCommand(gameCore, L"ExitBCYes", &CExitMenu::OnYes);
    AddMenuCommand(gameCore, L"ExitBCNo", &CExitMenu::OnNo);
}

CExitMenu::~CExitMenu() = default;

int CExitMenu::LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                            int extra) {
    const int result = CGUIForm::LoadProperty(element, modelFile, flags, extra);
    if (mFrame.LoadDimming(L"V_GP.qmxm", true) == 0) {
        LogMenuError(kExitMenuSource, __LINE__, L"Load game panel Alpha_ekran");
    }
    mFrame.StartHidden();
    return result;
}

int CExitMenu::Update(float dt, qmxgame::CMouseCursor* cursor) {
    if (!mFrame.BeginUpdate(dt, cursor)) {
        return 0;
    }
    CGUIForm::Update(dt, cursor);
    // Escape answers No, but not while the window animates, so a press during opening or closing
    // is passed over.
    if (!mFrame.IsAnimating() && mFrame.IsKeyPressed(qmxcore::kVkEscape)) {
        OnNo();
    }
    return 0;
}

int CExitMenu::Render() {
    // Drawn first so that the window's own controls lie over the dimming.
    mFrame.RenderDimming();
    return CGUIForm::Render();
}

int CExitMenu::Release() {
    mFrame.Release();
    return CGUIForm::Release();
}

void CExitMenu::UpdateAnimation(float dt) {
    mFrame.UpdateAnimation(dt);
}

void CExitMenu::Show() {
    mFrame.Show();
}

void CExitMenu::Hide() {
    mFrame.Hide();
}

void CExitMenu::OnYes() {
    if (ExitMenu == nullptr) {
        return;
    }
    ExitMenu->Hide();
    PendingMenuState = kScreenQuit;
}

void CExitMenu::OnNo() {
    if (ExitMenu == nullptr) {
        return;
    }
    PendingMenuState = ScreenState;
    ExitMenu->Hide();
}
