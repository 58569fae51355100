// The main menu's drawing: back, logo and its glint, the fading buttons, the clip, the start
// screen, and the pop-ups over it all.
#include <algorithm>
#include <cmath>

#include "Interface/BonusDisableMenu.h"
#include "Interface/ExtrasMenuExt.h"
#include "Interface/MainMenu.h"
#include "Interface/NoSoundMenu.h"
#include "Interface/PlayMenu.h"
#include "Interface/UserDestroyMenu.h"
#include "Interface/WinMenu.h"
#include "Objects/ROListopad.h"
#include "Objects/ROLuchi.h"
#include "ParticleEngine/ParticleEffect.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/RenderTypes.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/VideoObject3D.h"
#include "qmxmath/MathConstants.h"

namespace {

// The buttons that fade in with the menu, and which of them each button effect follows.
constexpr const wchar_t* kFadedControls[] = {L"Panel",       L"B_options",      L"B_play",
                                             L"B_quit",      L"B_changePlayer", L"B_extras",
                                             L"B_moregames", L"B_guide",        L"NameUser"};
constexpr const wchar_t* kEffectButtons[kMmButtonEffectCount] = {L"B_play", L"B_options", L"B_quit",
                                                                 L"B_changePlayer"};

void Draw(qmxgame::CBaseObject* object) {
    if (object != nullptr)
        object->Render();
}

void DrawWithAlpha(qmxgame::CStaticObject3D* model, float alpha) {
    if (model != nullptr) {
        model->SetAlpha(alpha);
        model->Render();
    }
}

void DrawPopup(qmxgame::CGUIForm* window) {
    if (window != nullptr && window->GetVisible() != 0)
        window->Render();
}

}  // namespace

void CMainMenu::SetWindowsOver(const qmxgame::CGUIForm* screenWindow,
                               const qmxgame::CGUIForm* exitWindow) {
    mWindowsOver = {screenWindow, exitWindow};
}

// The buttons hang lower than the windows reach, the more so on tall screens, where they move
// down with the wide-screen offset: they fade out as a window opens over them instead.
float CMainMenu::GetCoverAlpha() const {
    float cover = 0.0f;
    const auto over = [&cover](const qmxgame::CGUIForm* window) {
        if (window != nullptr && window->GetVisible() != 0)
            cover = std::max(cover, window->GetAlpha());
    };
    for (const qmxgame::CGUIForm* window : mWindowsOver)
        over(window);
    over(ExtrasMenuExt);
    over(PlayMenu);
    if (mIntroClock > kIntroLength - 0.5f)
        over(WinMenu);
    over(UserDestroyMenu);
    over(BonusDisableMenu);
    over(NoSoundMenu);
    return std::clamp(cover, 0.0f, 1.0f);
}

float CMainMenu::GetMenuAlpha() const {
    return 1.0f - std::clamp(1.0f - (mIntroClock - (kIntroLength + 1.0f)) / 1.5f, 0.0f, 1.0f);
}

// The wings around the 4:3 picture come after the rays (Render).
void CMainMenu::RenderBack() {
    Draw(mModels[kMmBack]);
    for (ParticleEngine::CParticleEffect* effect : mAmbient)
        Draw(effect);
    for (CROListopad* leaves : mAnim.Listopad)
        Draw(leaves);
}

void CMainMenu::RenderLogo() {
    qmxgame::CStaticObject3D* logo = mModels[kMmLogo];
    if (logo == nullptr)
        return;
    DrawWithAlpha(logo, std::clamp(mIntroClock - (kIntroLength - 1.0f), 0.0f, 1.0f));
    const float since = mIntroClock - kIntroLength;
    if (since > 0.0f && since < 1.0f)
        logo->RenderAsOverlay(std::sin(since * qmxmath::kPi));
}

// The line texture sweeps across the logo: U is halved and shifted by the glint timer, which
// runs from 1 down to 0 in 5 s.
void CMainMenu::RenderLogoGlint() {
    qmxgame::CStaticObject3D* glint = mModels[kMmLogoGlint];
    if (glint == nullptr || mLineTexture == nullptr || mGlintTimer >= 1.0f)
        return;
    qmxcore::CRenderSystem* render = GetGameCore()->GetRenderSystem();
    render->SetTextureStageState(0, qmxcore::kTssTextureTransformFlags, 2);
    qmxmath::Mat4 sweep = qmxmath::Mat4::Identity();
    sweep.m[0][0] = 0.5f;
    sweep.m[2][0] = mGlintTimer;
    render->SetTransform(qmxcore::kTransformTexture1, sweep);
    render->SetTextureStageState(1, qmxcore::kTssTexCoordIndex, 0);
    render->SetTextureStageState(1, qmxcore::kTssTextureTransformFlags, 2);
    render->SetTexture(1, mLineTexture);
    for (int i = 0; i < 3; ++i)
        glint->Render();
    render->SetTransform(qmxcore::kTransformTexture0, qmxmath::Mat4::Identity());
    render->SetTextureStageState(0, qmxcore::kTssTextureTransformFlags, 0);
    render->SetTextureStageState(1, qmxcore::kTssTextureTransformFlags, 1);
}

void CMainMenu::FollowMenuAlpha(float alpha) {
    for (const wchar_t* name : kFadedControls)
        if (qmxgame::CGUIBaseObject* control = GetChild(name))
            control->SetAlpha(alpha);
    for (EMainMenuModel chain : {kMmChain1, kMmChain2})
        if (mModels[chain] != nullptr)
            mModels[chain]->SetAlpha(alpha);
    for (int i = 0; i < kMmButtonEffectCount; ++i) {
        ParticleEngine::CParticleEffect* effect = mButtonEffects[i];
        const qmxgame::CGUIBaseObject* button = GetChild(kEffectButtons[i]);
        if (effect == nullptr)
            continue;
        const bool hovered = button != nullptr && button->GetVisible() != 0 &&
                             button->GetEnable() != 0 && button->GetPointerState().over;
        if (hovered && !effect->IsEmitting())
            effect->Start(0);
        else if (!hovered && effect->IsEmitting())
            effect->Stop(0);
    }
}

void CMainMenu::RenderChains() {
    int shown = 0;
    for (const wchar_t* name : {L"B_extras", L"B_moregames", L"B_guide"})
        if (const qmxgame::CGUIBaseObject* button = GetChild(name))
            shown += button->GetVisible() != 0 ? 1 : 0;
    if (shown == 1)
        Draw(mModels[kMmChain1]);
    else if (shown == 2)
        Draw(mModels[kMmChain2]);
}

void CMainMenu::RenderIntroVideo() {
    if (mVideo == nullptr || mIntroClock >= kIntroLength)
        return;
    if (mIntroClock >= kIntroLength - 1.0f)
        mVideo->SetAlpha(std::clamp(kIntroLength - mIntroClock, 0.0f, 1.0f));
    mVideo->Render();
}

void CMainMenu::RenderStartScreen() {
    if (mPhase == 0)
        return;
    const float alpha = std::max(0.0f, 1.0f - mFadeClock);
    for (EMainMenuModel model : {kMmStartScreen, kMmStartScreenWide, kMmStartLogo, kMmLoaderFrame,
                                 kMmLoaderMask, kMmLoaderFill})
        DrawWithAlpha(mModels[model], alpha);
    if (qmxgame::CStaticObject3D* prompt = mModels[kMmPrompt]) {
        const float scale = 1.0f + std::max(0.0f, 0.4f * (std::sin(3.0f * mStartClock) - 0.5f));
        prompt->SetScale(qmxmath::Vec3{scale, 1.0f, scale});
        prompt->SetRender2D(0);
        DrawWithAlpha(prompt, std::min(1.0f, mStartClock) * alpha);
    }
}

void CMainMenu::RenderPopups() {
    DrawPopup(ExtrasMenuExt);
    DrawPopup(PlayMenu);
    if (mIntroClock > kIntroLength - 0.5f)
        DrawPopup(WinMenu);
    DrawPopup(UserDestroyMenu);
    DrawPopup(BonusDisableMenu);
    DrawPopup(NoSoundMenu);
}

int CMainMenu::Render() {
    // The buttons follow the fade (and their effects the pointer) even while hidden, and give
    // way to the windows over them.
    FollowMenuAlpha(GetMenuAlpha() * (1.0f - GetCoverAlpha()));
    if (!StartScreenHidesMenu()) {
        RenderBack();
        RenderLogo();
        RenderLogoGlint();
        RenderChains();
        CGUIForm::Render();
        for (CROLuchi* rays : mAnim.Luchi)
            Draw(rays);
        // The leaves and rays cross the picture's edges: the wings hide what lies beyond.
        Draw(mModels[kMmBackWide]);
        for (ParticleEngine::CParticleEffect* effect : mButtonEffects)
            Draw(effect);
        RenderIntroVideo();
    }
    RenderStartScreen();
    RenderPopups();
    return 0;
}
