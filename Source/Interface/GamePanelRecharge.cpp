// The hint and skip buttons' recharge: the times by difficulty, the timers of the player
// record, the shrinking fill and the pulse of the last second, and the glows and candles
// around the buttons.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "GamePanelSound.h"
#include "Interface/GamePanel.h"
#include "ParticleEngine/ParticleEffect.h"
#include "Player/SUserInfo.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/Timer.h"
#include "qmxgame/GUIBaseObject.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/StaticObject3D.h"

extern SUserInfo CurrentUser;

namespace {

// Indexes into mPanelEffects. UpdateGlows walks from the first to the last of them, so the values
// must stay without gaps and a new effect must fall between those ends.
enum EPanelEffect {
    kHintGlow = 1,
    kHintGlow2 = 2,
    kHintFlash = 3,
    kHintCandles = 4,
    kSideCandles = 5,
    kEyeFlash = 6,
    kCandlesOff = 7,
};

// The skip button's mode is left out on purpose: GetModeTimer and RenderGlows treat GPM_MINIGAME
// separately.
bool UsesHint(int mode) {
    return mode == GPM_PUSH || mode == GPM_HOG || mode == GPM_HPUSH || mode == GPM_HOG2;
}

void SetDepthTest(qmxgame::CGameCore* core, bool on) {
    qmxcore::CRenderSystem* render = core != nullptr ? core->GetRenderSystem() : nullptr;
    if (render != nullptr) {
        render->SetZEnable(on);
    }
}

}  // namespace

// The timers count up and are compared with these limits, so a change acts on a running recharge
// at once: a timer at 40 is still charging against 60 but ready against 30.
void CGamePanel::SetRechargeTimes() {
    Record(L"SetRechargeTimes");
    switch (CurrentUser.Difficulty) {
        case 1:
            mHintRecharge = mHogHintRecharge = 30.0f;
            mSkipRecharge = 90.0f;
            break;
        case 2:
            mHintRecharge = mHogHintRecharge = 60.0f;
            mSkipRecharge = 120.0f;
            break;
        default:
            mHintRecharge = mHogHintRecharge = mSkipRecharge = 60.0f;
            break;
    }
}

// Picks the timer and limit of the current mode. The pointer leads into the player's record, so
// writing through it changes that record. Modes with no button get null, which callers must check.
void CGamePanel::GetModeTimer(float*& timer, float& time) {
    timer = nullptr;
    time = 0.0f;
    // Has to come before UsesHint, which is true for GPM_PUSH as well and would give it the hog
    // timer.
    if (mMode == GPM_PUSH) {
        timer = &CurrentUser.HintTimer;
        time = mHintRecharge;
    } else if (UsesHint(mMode)) {
        timer = &CurrentUser.HogHintTimer;
        time = mHogHintRecharge;
    } else if (mMode == GPM_MINIGAME) {
        timer = &CurrentUser.SkipTimer;
        time = mSkipRecharge;
    }
}

float CGamePanel::RechargeStep(float dt) {
    // The game's step is capped so a stall does not jump the scene; a slow machine would then
    // stretch a 90 s recharge well past 90 s of the player's waiting.
    constexpr float kLongestStep = 0.25f;
    if (mGameCore == nullptr) {
        return dt;
    }
    const double now = mGameCore->GetClock().Now();
    const double last = mRechargeClock;
    mRechargeClock = now;
    // A negative reading means there is no earlier one to measure from; a clock that stood still
    // or ran back also falls back to dt.
    if (last < 0.0 || now <= last) {
        return dt;
    }
    // The upper bound is raised to dt if needed, because std::clamp requires its bounds in order.
    return std::clamp(static_cast<float>(now - last), dt, std::max(dt, kLongestStep));
}

// Advances only the current mode's timer; the others stand still until their mode returns. The
// button is hidden first and shown again only when the timer is past its limit.
void CGamePanel::UpdateRecharge(float dt) {
    // Runs every frame: the call text is built only while a test records.
    if (mCalls.IsOn())
        Record(L"UpdateRecharge " + std::to_wstring(dt));
    float* timer = nullptr;
    float time = 0.0f;
    GetModeTimer(timer, time);
    if (timer == nullptr) {
        return;
    }
    const bool skip = mMode == GPM_MINIGAME;
    qmxgame::CGUIBaseObject* button = skip ? mBSkip : mBHint;
    qmxgame::CStaticObject3D* fill = skip ? mAlphaSkip : mAlphaHint;
    if (button != nullptr) {
        button->SetVisible(0);
    }
    *timer += dt;
    if (*timer > time) {
        // The timer jumps past the window, so the chime sounds once; a profile saved ready
        // (time + 1) loads silent. The skip button never chimes.
        if (!skip && *timer < time + 0.5f) {
            PlayPanelSound(mGameCore, L"I_Podskazka_gotova");
        }
        if (button != nullptr) {
            button->SetVisible(1);
        }
        *timer = time + 1.0f;
    } else if (fill != nullptr && time > 0.0f) {
        // The fill shrinks from full width to a twentieth: at 15 of 30 seconds the scale is 0.525.
        // The check on time prevents a division by zero.
        fill->SetScaleX(1.0f - 0.95f * *timer / time);
    }
}

// Being equal to the limit is not ready yet, so the small update pushes the timer over it. In
// GPM_PUSH that shows the button and sounds the chime right away.
void CGamePanel::SetHintReady() {
    CurrentUser.HintTimer = mHintRecharge;
    UpdateRecharge(0.1f);
}

// Uses the same strict comparison as UpdateRecharge, so the two agree on the moment. A mode
// without a timer is never ready.
bool CGamePanel::IsReady() {
    float* timer = nullptr;
    float time = 0.0f;
    GetModeTimer(timer, time);
    return timer != nullptr && *timer > time;
}

// Draws either the ready button, dimmed while buttons are disabled, or the shrinking fill with the
// ready picture over it. The depth test is on just for that pair and is switched off after them.
void CGamePanel::RenderRechargeButton() {
    float* timer = nullptr;
    float time = 0.0f;
    GetModeTimer(timer, time);
    if (timer == nullptr) {
        return;
    }
    const bool skip = mMode == GPM_MINIGAME;
    qmxgame::CGUIBaseObject* button = skip ? mBSkip : mBHint;
    qmxgame::CStaticObject3D* fill = skip ? mAlphaSkip : mAlphaHint;
    qmxgame::CStaticObject3D* ready = skip ? mSkipDef : mHintDef;
    if (button != nullptr && button->GetVisible() != 0) {
        button->SetAlpha(mButtonsEnabled != 0 ? 1.0f : 0.3f);
        button->Render();
    } else if (fill != nullptr && ready != nullptr) {
        SetDepthTest(mGameCore, true);
        fill->RenderTruncateTexture();
        ready->Render();
        SetDepthTest(mGameCore, false);
        const float left = time - *timer;
        if (left < 1.0f) {
            // Over the last second the pulse climbs from 0 to 1 at half a second left and falls
            // back to 0.
            const float pulse = std::sin(std::numbers::pi_v<float> * left);
            if (mMode == GPM_PUSH) {
                ready->RenderAsOverlay(pulse);
            } else {
                ready->RenderAsOverlayZ(pulse);
            }
        }
    }
}

// The index must lie within mPanelEffects; an empty entry is skipped.
void CGamePanel::StartPanelEffect(int index) {
    if (mPanelEffects[index] != nullptr) {
        mPanelEffects[index]->Start(0);
    }
}

// Each blend follows its button's visibility and takes one second for the full way. Effects
// advance even when RenderGlows leaves them out.
void CGamePanel::UpdateGlows(float dt) {
    auto follow = [dt](float& blend, const qmxgame::CGUIBaseObject* button) {
        const bool shown = button != nullptr && button->GetVisible() != 0;
        blend = std::clamp(blend + (shown ? dt : -dt), 0.0f, 1.0f);
    };
    follow(mHintGlow, mBHint);
    follow(mSkipGlow, mBSkip);
    for (int i = kHintGlow; i <= kCandlesOff; ++i) {
        if (mPanelEffects[i] != nullptr) {
            mPanelEffects[i]->Update(dt);
        }
    }
}

void CGamePanel::RenderGlows() {
    const float blend = mMode == GPM_MINIGAME ? mSkipGlow : mHintGlow;
    // With setAlpha false the effect keeps its own alpha and the number passed is ignored.
    auto draw = [this](int index, float alpha, bool setAlpha) {
        ParticleEngine::CParticleEffect* effect = mPanelEffects[index];
        if (effect == nullptr) {
            return;
        }
        if (setAlpha) {
            effect->SetAlpha(alpha);
        }
        effect->Render();
    };
    // Only the two glows depend on the mode and on enabled buttons; the effects below are drawn
    // regardless.
    if (mButtonsEnabled != 0) {
        if (mMode == GPM_MINIGAME) {
            draw(kHintGlow, mSkipGlow, true);
        }
        if (UsesHint(mMode) || mMode == GPM_MINIGAME) {
            draw(kHintGlow2, blend, true);
        }
    }
    draw(kHintCandles, blend, true);
    draw(kEyeFlash, blend, true);
    draw(kCandlesOff, 0.0f, false);
    draw(kHintFlash, 0.0f, false);
    draw(kSideCandles, 0.0f, false);
}
