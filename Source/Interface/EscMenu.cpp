#include "Interface/EscMenu.h"

#include "Game.h"
#include "Interface/MenuWindowTools.h"
#include "qmxcore/InputSystem.h"

CEscMenu* EscMenu = nullptr;

CEscMenu::CEscMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent), mFrame(*this, MenuFamily::Pause) {
    AddMenuCommand(gameCore, L"EscBCContinue", &CEscMenu::OnContinue);
    AddMenuCommand(gameCore, L"EscBCOptions", &CEscMenu::OnOptions);
    AddMenuCommand(gameCore, L"EscBCExit", &CEscMenu::OnExit);
}

CEscMenu::~CEscMenu() = default;

int CEscMenu::LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                           int extra) {
    // The form keeps the visibility of its file: the game controller draws it only while
    // the game is paused.
    return CGUIForm::LoadProperty(element, modelFile, flags, extra);
}

int CEscMenu::Update(float dt, qmxgame::CMouseCursor* cursor) {
    if (!mFrame.BeginUpdate(dt, cursor)) {
        return 0;
    }
    if (mFrame.IsKeyPressed(qmxcore::kVkEscape)) {
        OnContinue();
        return 0;  // closing: no second choice in the same frame
    }
    CGUIForm::Update(dt, cursor);
    return 0;
}

void CEscMenu::UpdateAnimation(float dt) {
    mFrame.UpdateAnimation(dt);
}

void CEscMenu::Show() {
    mFrame.Show();
}

void CEscMenu::ShowOpened() {
    ClearState();
    // The whole open pose: after its own closing the menu was transparent and shrunk.
    SetAlpha(1.0f);
    SetScaleX(1.0f);
    SetScaleZ(1.0f);
    SetPosition3D(MenuFamily::Pause.open);
    SetVisible(1);
}

void CEscMenu::Hide() {
    mFrame.Hide();
}

void CEscMenu::OnContinue() {
    if (EscMenu == nullptr) {
        return;
    }
    EscMenu->Hide();
    PendingMenuState = kScreenResumeGame;
}

void CEscMenu::OnOptions() {
    if (EscMenu == nullptr) {
        return;
    }
    EscMenu->Hide();
    ReturnState = kScreenPause;
    PendingMenuState = kScreenOptions;
}

void CEscMenu::OnExit() {
    if (EscMenu == nullptr) {
        return;
    }
    EscMenu->Hide();
    PendingMenuState = kScreenEndGame;
}
