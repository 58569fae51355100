/*
 * Asks for confirmation before the current player's progress is cleared and the other game part
 * begins. Show picks the text from CurrentUser.GamePart; Yes clears the progress, sets the new
 * part and requests the game screen, while No just hides the window.
 */
#include "Interface/WarningMenu.h"

#include "Game.h"
#include "Interface/MenuWindowTools.h"
#include "Player/SUserInfo.h"

CWarningMenu* WarningMenu = nullptr;

CWarningMenu::CWarningMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent), mFrame(*this, MenuFamily::Warning) {}

CWarningMenu::~CWarningMenu() = default;

int CWarningMenu::LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                               int extra) {
    const int result = CGUIForm::LoadProperty(element, modelFile, flags, extra);
    mYes = GetChild(L"BYes");
    mNo = GetChild(L"BNo");
    mText1 = GetChild(L"Text1");
    mText2 = GetChild(L"Text2");
    // Without its model the warning runs undimmed.
    mFrame.LoadDimming();
    mFrame.StartHidden();
    return result;
}

int CWarningMenu::Update(float dt, qmxgame::CMouseCursor* cursor) {
    if (!mFrame.BeginUpdate(dt, cursor)) {
        return 0;
    }
    if (UpdateClicked(mYes, dt, cursor)) {
        // Clear zeroes the game mode: the switch is read first.
        const int mode = CurrentUser.GamePart;
        CurrentUser.Clear();
        PendingMenuState = kScreenGame;
        // Part 1 becomes 2 and starts at Step_004; part 2 becomes 1. With another value the part
        // stays as Clear left it.
        if (mode == 1) {
            CurrentUser.GamePart = 2;
            CurrentUser.StepName = L"Step_004";
        } else if (mode == 2) {
            CurrentUser.GamePart = 1;
        }
        Hide();
        // Leaves before the No button is polled, so one frame acts on one choice.
        return 0;
    }
    if (UpdateClicked(mNo, dt, cursor)) {
        Hide();
    }
    return 0;
}

int CWarningMenu::Render() {
    // Drawn before the form, so the dimming lies under the window and not over it.
    mFrame.RenderDimming();
    return CGUIForm::Render();
}

int CWarningMenu::Release() {
    mFrame.Release();
    return CGUIForm::Release();
}

void CWarningMenu::UpdateAnimation(float dt) {
    mFrame.UpdateAnimation(dt);
}

void CWarningMenu::Show() {
    mFrame.Show();
    // Closing without a choice asks for the screen below again.
    PendingMenuState = ScreenState;
    const bool toBonus = CurrentUser.GamePart == 1;
    const bool toMain = CurrentUser.GamePart == 2;
    // With a part other than 1 or 2 both texts keep their earlier visibility.
    if (mText1 != nullptr && (toBonus || toMain)) {
        mText1->SetVisible(toBonus ? 1 : 0);
    }
    if (mText2 != nullptr && (toBonus || toMain)) {
        mText2->SetVisible(toMain ? 1 : 0);
    }
}

void CWarningMenu::Hide() {
    mFrame.Hide();
}
