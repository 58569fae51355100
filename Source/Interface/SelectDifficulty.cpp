/*
 * Lets the player choose between two difficulties over a dimmed screen. Each button command calls
 * Choose, which hides the window, writes the choice to CurrentUser and has the game panel refresh
 * its recharge times. mFrame handles the dimming, the animation and whether an update goes ahead.
 */
#include "Interface/SelectDifficulty.h"

#include "Interface/GamePanel.h"
#include "Interface/MenuWindowTools.h"
#include "Player/SUserInfo.h"

CSelectDifficultyMenu* SelectDifficultyMenu = nullptr;

namespace {
constexpr const char* kSelectDifficultySource = "Source/Interface/SelectDifficulty";

// The difficulty and its hint help; the panel's recharge times follow at once.
void Choose(int difficulty, int casualHints) {
    if (SelectDifficultyMenu == nullptr) {
        return;
    }
    SelectDifficultyMenu->Hide();
    CurrentUser.Difficulty = difficulty;
    CurrentUser.CasualHints = casualHints;
    if (GamePanel != nullptr) {
        // Takes no arguments, so the new difficulty must already be in CurrentUser when it is
        // called.
        GamePanel->SetRechargeTimes();
    }
}
}  // namespace

CSelectDifficultyMenu::CSelectDifficultyMenu(qmxgame::CGameCore* gameCore,
                                             qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent), mFrame(*this, MenuFamily::Difficulty) {
    AddMenuCommand(gameCore, L"BCasualClick", &CSelectDifficultyMenu::OnCasual);
    AddMenuCommand(gameCore, L"BExpertClick", &CSelectDifficultyMenu::OnExpert);
}

CSelectDifficultyMenu::~CSelectDifficultyMenu() = default;

int CSelectDifficultyMenu::LoadProperty(TiXmlElement* element, const wchar_t* modelFile,
                                        uint32_t flags, int extra) {
    const int result = CGUIForm::LoadProperty(element, modelFile, flags, extra);
    // A failed dimming is only logged; the result returned is still that of the form.
    if (mFrame.LoadDimming(L"V_GP.qmxm", true) == 0) {
        LogMenuError(kSelectDifficultySource, __LINE__, L"Load game panel Alpha_ekran");
    }
    mFrame.StartHidden();
    return result;
}

int CSelectDifficultyMenu::Update(float dt, qmxgame::CMouseCursor* cursor) {
    if (!mFrame.BeginUpdate(dt, cursor)) {
        return 0;
    }
    // No key is polled here, so the player leaves through one of the two choices.
    CGUIForm::Update(dt, cursor);
    return 0;
}

int CSelectDifficultyMenu::Render() {
    if (GetVisible() == 0) {
        return 0;
    }
    // Drawn before the form so that the dimming lies beneath the window.
    mFrame.RenderDimming();
    return CGUIForm::Render();
}

int CSelectDifficultyMenu::Release() {
    mFrame.Release();
    return CGUIForm::Release();
}

void CSelectDifficultyMenu::UpdateAnimation(float dt) {
    mFrame.UpdateAnimation(dt);
}

void CSelectDifficultyMenu::Show() {
    mFrame.Show();
}

void CSelectDifficultyMenu::Hide() {
    mFrame.Hide();
}

void CSelectDifficultyMenu::OnCasual() {
    // Casual is difficulty 1 with the hint help on; expert below is 2 with it off.
    Choose(1, 1);
}

void CSelectDifficultyMenu::OnExpert() {
    Choose(2, 0);
}
