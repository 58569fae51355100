/*
 * Lets the player choose the main story, the bonus chapter or closing the window. Show reads the
 * user's progress to set what is unlocked and whether the particle effect plays. Update then
 * serves the warning window first, next the effect and the frame animation, and the buttons only
 * when nothing is moving. A choice leaves through RequestedState and CurrentUser.GamePart; if the
 * other part is recorded there already, the warning window opens instead.
 */
#include "Interface/PlayMenu.h"

#include "Game.h"
#include "Interface/MenuWindowTools.h"
#include "Interface/WarningMenu.h"
#include "ParticleEngine/ParticleEffect.h"
#include "Player/SUserInfo.h"

CPlayMenu* PlayMenu = nullptr;

CPlayMenu::CPlayMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent), mFrame(*this, MenuFamily::Play) {}

CPlayMenu::~CPlayMenu() {
    delete mEffect;
}

int CPlayMenu::LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                            int extra) {
    const int result = CGUIForm::LoadProperty(element, modelFile, flags, extra);
    mMain = GetChild(L"B1");
    mBonus = GetChild(L"B2");
    mClose = GetChild(L"B3");
    mBonusImage = GetChild(L"Bonus_image_def");
    mBonusLabel = GetChild(L"L_igratBonus");
    mBonusLabelLocked = GetChild(L"L_igratBonus_dis");
    // Loading again replaces the effect, so the earlier one has to be freed first.
    delete mEffect;
    mEffect = new ParticleEngine::CParticleEffect(GetGameCore());
    // A zero result means the effect did not load. It is dropped, and the null tests elsewhere let
    // the window work without it.
    if (mEffect->LoadEffect(L"Data\\Particles\\V_playWindowButton", 0, nullptr, 11) == 0) {
        delete mEffect;
        mEffect = nullptr;
    } else {
        mEffect->AddPosition3D(qmxmath::Vec3{-10.0f, 0.0f, 10.0f});
    }
    mEffectShown = 0;
    mFrame.StartHidden();
    return result;
}

int CPlayMenu::Release() {
    delete mEffect;
    mEffect = nullptr;
    return CGUIForm::Release();
}

// Reads the window's current alpha, so it has to run after mFrame has taken its step. The locked
// label gets only the kLockedAlpha share, which keeps it dimmer than the rest throughout a fade.
void CPlayMenu::FollowAlpha() {
    const float alpha = GetAlpha();
    if (mEffect != nullptr && mEffectShown != 0) {
        mEffect->SetAlpha(alpha);
    }
    if (mBonusLabelLocked != nullptr) {
        mBonusLabelLocked->SetAlpha(kLockedAlpha * alpha);
    }
}

void CPlayMenu::UpdateAnimation(float dt) {
    mFrame.UpdateAnimation(dt);
    FollowAlpha();
}

void CPlayMenu::Show() {
    // Reduced to 0 or 1 so that 1 - unlocked below is its exact opposite.
    const int unlocked = CurrentUser.BonusOpened != 0 ? 1 : 0;
    if (mBonus != nullptr) {
        mBonus->SetEnable(unlocked);
    }
    if (mBonusImage != nullptr) {
        mBonusImage->SetVisible(unlocked);
    }
    if (mBonusLabel != nullptr) {
        mBonusLabel->SetVisible(unlocked);
    }
    if (mBonusLabelLocked != nullptr) {
        mBonusLabelLocked->SetVisible(1 - unlocked);
    }
    // A finished story is announced once.
    mEffectShown = CurrentUser.Completions == 1 ? 1 : 0;
    if (mEffectShown != 0) {
        // Moving the count from 1 to 2 makes the next Show fail the test above. This happens even
        // when the effect failed to load.
        CurrentUser.Completions = 2;
        if (mEffect != nullptr) {
            mEffect->Start(1);
        }
    }
    mFrame.Show();
    FollowAlpha();
}

void CPlayMenu::Hide() {
    mFrame.Hide();
}

void CPlayMenu::OpenWarning() {
    if (WarningMenu != nullptr) {
        WarningMenu->Show();
    }
}

void CPlayMenu::OnMainStory() {
    if (CurrentUser.GamePart == 2) {
        OpenWarning();
        return;
    }
    RequestedState = kScreenGame;
    CurrentUser.GamePart = 1;
}

void CPlayMenu::OnBonusChapter() {
    // 2 resumes the bonus chapter, 0 starts it from cleared progress, and another value, such as
    // the 1 set by OnMainStory, leads to the warning.
    const int mode = CurrentUser.GamePart;
    if (mode == 2) {
        RequestedState = kScreenGame;
    } else if (mode == 0) {
        // Clear zeroes the game mode: it is set after.
        CurrentUser.Clear();
        RequestedState = kScreenGame;
        CurrentUser.GamePart = 2;
        CurrentUser.StepName = L"Step_004";
    } else {
        OpenWarning();
    }
}

int CPlayMenu::Update(float dt, qmxgame::CMouseCursor* cursor) {
    if (GetVisible() == 0) {
        return 0;
    }
    // While the warning is up it takes all the input, and this window's effect, animation and
    // buttons stand still.
    if (WarningMenu != nullptr && WarningMenu->GetVisible() != 0) {
        WarningMenu->Update(dt, cursor);
        return 0;
    }
    if (mEffect != nullptr && mEffectShown != 0) {
        mEffect->Update(dt);
    }
    if (mFrame.IsAnimating()) {
        UpdateAnimation(dt);
        return 0;
    }
    // At most one handler runs per frame: a click on mMain means the other two buttons are not
    // polled.
    if (UpdateClicked(mMain, dt, cursor)) {
        OnMainStory();
    } else if (UpdateClicked(mBonus, dt, cursor)) {
        OnBonusChapter();
    } else if (UpdateClicked(mClose, dt, cursor)) {
        Hide();
    }
    return 0;
}

int CPlayMenu::Render() {
    if (GetVisible() == 0) {
        return 0;
    }
    CGUIForm::Render();
    if (mEffect != nullptr && mEffectShown != 0) {
        mEffect->Render();
    }
    if (WarningMenu != nullptr && WarningMenu->GetVisible() != 0) {
        WarningMenu->Render();
    }
    return 0;
}
