/*
 * Animates the opening and closing of a menu window on behalf of the form that owns the frame.
 * Show and Hide start a motion, UpdateAnimation carries it on until the state is idle again, and
 * the family record decides how the form moves and what happens once it has closed. The owner
 * calls BeginUpdate first in its own update and handles input only when that returns true. A
 * dimming picture and popups can be attached, and they are drawn by separate calls.
 */
#include "Interface/MenuFrame.h"

#include <cmath>

#include "Game.h"
#include "qmxcore/InputSystem.h"
#include "qmxgame/GUIForm.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxsound/SoundSystem.h"

namespace MenuFamily {
namespace {
// The three slides of the table: from above, from the lower left, from the upper right.
constexpr qmxmath::Vec3 kOpen{4.0f, 0.0f, 4.0f};
constexpr qmxmath::Vec3 kFromTop{4.0f, 0.0f, 584.0f};
constexpr qmxmath::Vec3 kToLeft{-512.0f, 0.0f, 4.0f};
constexpr qmxmath::Vec3 kFromLowerLeft{-412.0f, 0.0f, -216.0f};
constexpr qmxmath::Vec3 kFromUpperRight{124.0f, 0.0f, -36.0f};
constexpr qmxmath::Vec3 kToLowerLeft{-362.0f, 0.0f, -64.0f};
// Fills the positions of families that do not slide; those are never read for them.
constexpr qmxmath::Vec3 kNone{};
}  // namespace

const SMenuFamily OkPopup{EMenuMotion::Scale, kNone, kNone, kNone, 0.2f, false, kMenuCloseHide};
// Close flags combine: this one both requests the pending screen and hides the form.
const SMenuFamily Warning{
    EMenuMotion::Scale, kNone, kNone, kNone, 0.2f, true, kMenuClosePending | kMenuCloseHide};
// With alpha-only motion the scale of 1.0 is not used.
const SMenuFamily Play{EMenuMotion::AlphaOnly, kNone, kNone, kNone, 1.0f, false, kMenuCloseHide};
const SMenuFamily Difficulty{EMenuMotion::Slide, kFromTop, kOpen, kToLeft, 0.2f, true,
                             kMenuCloseHide};
const SMenuFamily Exit{EMenuMotion::Slide,
                       kFromTop,
                       kOpen,
                       kToLeft,
                       0.2f,
                       true,
                       kMenuClosePending | kMenuCloseExitMenuOff};
// Without kMenuCloseHide the form is not hidden after closing; it has merely faded to alpha 0.
const SMenuFamily Pause{EMenuMotion::Slide, kFromLowerLeft, kOpen, kToLeft, 0.5f, false,
                        kMenuClosePending};
const SMenuFamily Profile{EMenuMotion::Slide, kFromUpperRight, kOpen, kToLowerLeft, 0.2f, false,
                          kMenuClosePending};
const SMenuFamily ProfileNotice{
    EMenuMotion::Slide, kFromUpperRight, kOpen, kToLowerLeft, 0.2f, false, kMenuCloseHide};
const SMenuFamily OptionsFromMenu{
    EMenuMotion::Slide, kFromUpperRight, kOpen, kToLowerLeft, 0.2f, false, kMenuClosePending};
const SMenuFamily OptionsFromGame{EMenuMotion::Slide, kFromTop, kOpen, kToLeft, 0.5f, false,
                                  kMenuClosePending};
}  // namespace MenuFamily

// Maps 0 to pi onto 0 to 1 with a soft start and end: 0 gives 0, half pi gives 0.5, pi gives 1.
// Past pi it falls again, so callers set 1 themselves at the end.
float MenuEase(float t) {
    return (std::sin(t - kMenuHalfPi) + 1.0f) / 2.0f;
}

// Form and family are held, not copied, so both must outlive the frame.
CMenuFrame::CMenuFrame(qmxgame::CGUIForm& form, const SMenuFamily& family)
    : mForm(form), mFamily(&family) {}

CMenuFrame::~CMenuFrame() {
    Release();
}

// Returns 1 on success and 0 on failure. With keepOnFailure the object stays even when loading
// failed, and is still faded and rendered.
int CMenuFrame::LoadDimming(const wchar_t* modelFile, bool keepOnFailure) {
    Release();
    mDimming = new qmxgame::CStaticObject3D(mForm.GetGameCore());
    if (mDimming->LoadModel(modelFile, L"Alpha_ekran", 11, 2) != 0) {
        return 1;
    }
    if (!keepOnFailure) {
        Release();
    }
    return 0;
}

void CMenuFrame::StartHidden() {
    mForm.SetVisible(0);
    mState = kIdle;
}

void CMenuFrame::Show() {
    mForm.ClearState();
    mTime = 0.0f;
    mState = kOpening;
    PlaySound(L"I_Otkrytie_okna");
    mForm.SetVisible(1);
    if (mDimming != nullptr) {
        mDimming->SetAlpha(0.0f);
    }
    // A step of zero time puts the form in its starting pose at once, so it is not seen at full
    // size before the first real update.
    UpdateAnimation(0.0f);
}

// Only starts the motion. The form stays visible, and the close actions wait for the last step in
// UpdateAnimation.
void CMenuFrame::Hide() {
    mForm.ClearState();
    mTime = 0.0f;
    mState = kClosing;
    PlaySound(L"I_Zakrytie_okna");
}

void CMenuFrame::UpdateAnimation(float dt) {
    const SMenuFamily& family = *mFamily;
    if (mState == kOpening) {
        mTime += kMenuOpenSpeed * dt;
        float e = MenuEase(mTime);
        const bool done = mTime >= kMenuPi;
        if (done) {
            // The last step usually overshoots pi, so the end value is set exactly.
            e = 1.0f;
            mState = kIdle;
        }
        mForm.SetAlpha(e);
        if (family.motion != EMenuMotion::AlphaOnly) {
            // Grows from 0.2 to 1; halfway, at e = 0.5, the scale is 0.6.
            const float s = e + 0.2f * (1.0f - e);
            mForm.SetScaleX(s);
            mForm.SetScaleZ(s);
        }
        if (family.motion == EMenuMotion::Slide) {
            // A straight blend of the two positions. From the top, z runs from 584 to 4 and is 294
            // at e = 0.5.
            mForm.SetPosition3D(family.open * e + family.start * (1.0f - e));
        }
        if (family.dimmed && mDimming != nullptr) {
            mDimming->SetAlpha(kMenuDimming * e);
        }
        if (done) {
            mForm.SetRender2D(1);
        }
        return;
    }
    if (mState == kClosing) {
        mTime += kMenuCloseSpeed * dt;
        float e = MenuEase(mTime);
        const bool done = mTime >= kMenuPi;
        if (done) {
            e = 1.0f;
            mState = kIdle;
        }
        if (family.motion != EMenuMotion::AlphaOnly) {
            // The reverse of opening, down to the family's own end scale: with 0.5 it is 0.75
            // halfway.
            const float s = (1.0f - e) + family.closeScale * e;
            mForm.SetScaleX(s);
            mForm.SetScaleZ(s);
        }
        if (family.motion == EMenuMotion::Slide) {
            mForm.SetPosition3D(family.open * (1.0f - e) + family.end * e);
        }
        if (family.dimmed && mDimming != nullptr) {
            mDimming->SetAlpha(kMenuDimming * (1.0f - e));
        }
        mForm.SetAlpha(1.0f - e);
        if (done) {
            if (family.motion != EMenuMotion::AlphaOnly) {
                mForm.SetRender2D(1);
            }
            FinishClosing();
        }
        return;
    }
    mState = kIdle;
}

void CMenuFrame::FinishClosing() {
    const unsigned what = mFamily->atCloseEnd;
    if ((what & kMenuClosePending) != 0) {
        // PendingMenuState is read only now, so a command may still set it after calling Hide.
        RequestedState = PendingMenuState;
    }
    if ((what & kMenuCloseExitMenuOff) != 0) {
        ExitMenuShown = 0;
    }
    if ((what & kMenuCloseHide) != 0) {
        mForm.SetVisible(0);
    }
}

// True only when the window is idle and no popup is visible. The step that ends an animation still
// returns false, and the first visible popup takes the update for itself.
bool CMenuFrame::BeginUpdate(float dt, qmxgame::CMouseCursor* cursor) {
    if (mState != kIdle) {
        UpdateAnimation(dt);
        return false;
    }
    for (qmxgame::CGUIForm* popup : mPopups) {
        if (popup != nullptr && popup->GetVisible() != 0) {
            popup->Update(dt, cursor);
            return false;
        }
    }
    return true;
}

bool CMenuFrame::IsKeyPressed(int key) const {
    qmxgame::CGameCore* core = mForm.GetGameCore();
    const qmxcore::CInputSystem* input = core != nullptr ? core->GetInputSystem() : nullptr;
    return input != nullptr && input->IsVKey(key, qmxcore::kInputDown);
}

void CMenuFrame::RenderDimming() {
    if (mDimming != nullptr) {
        mDimming->Render();
    }
}

// Draws every visible popup, although BeginUpdate updates only the first.
void CMenuFrame::RenderPopups() {
    for (qmxgame::CGUIForm* popup : mPopups) {
        if (popup != nullptr && popup->GetVisible() != 0) {
            popup->Render();
        }
    }
}

// The frame owns the picture. Clearing the pointer lets this run again, as LoadDimming and the
// destructor do.
void CMenuFrame::Release() {
    delete mDimming;
    mDimming = nullptr;
}

void CMenuFrame::PlaySound(const wchar_t* name) {
    qmxgame::CGameCore* core = mForm.GetGameCore();
    qmxsound::CSoundSystem* sounds = core != nullptr ? core->GetSoundSystem() : nullptr;
    if (sounds != nullptr) {
        sounds->Play(name, 0.0f, 1);
    }
}
