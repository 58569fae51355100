// The panel's timed pieces besides the hint: the morph overlay of a changing object, the
// collection window that counts found scrolls, and the diary and scroll buttons that open
// and glow when the diary gets a page or a scroll is found.
#include <algorithm>
#include <cmath>
#include <cwchar>

#include "GamePanelSound.h"
#include "Interface/CountText.h"
#include "Interface/Dnevnik.h"
#include "Interface/GamePanel.h"
#include "Interface/Library.h"
#include "Interface/PredmetMenu.h"
#include "Logic/BaseEpisod.h"
#include "ParticleEngine/ParticleEffect.h"
#include "Player/SUserInfo.h"
#include "qmxcore/InputSystem.h"
#include "qmxgame/GUIBaseObject.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

// Runs three clocks and draws from them: the morph and collection clocks count up, the diary glow
// counts down. StartMorph, AddCollectible and OnDiaryUpdated start them, UpdateTimedEffects
// advances them and plays the sounds tied to certain moments, and the render methods turn the
// current time into an opacity, an offset or a frame number without changing it. The collection
// clock also opens and closes the scroll button, so a change to its timing moves both. An open
// item pop-up holds the collection window back.
extern SUserInfo CurrentUser;

namespace {

constexpr float kMorphTime = 3.0f;
// The collection window's clock: it starts at 1.4, slides in from 1.5 to 2, stays until
// 5 (or a click on its close area), slides out until 5.5.
constexpr float kGhostStart = 1.4f;
constexpr float kGhostIn = 1.5f;
// The closing sound plays at this mark, half a second before the window starts to move at 5.
constexpr float kGhostOut = 4.5f;
constexpr float kGhostEnd = 5.5f;
constexpr float kDiaryGlowTime = 5.0f;

// A start exactly on the mark counts, an end on it does not, so an advancing clock fires once per
// mark. This matters for the pop-up wait, which parks the clock at exactly 1.5: the next step to
// 1.52 still plays the opening sounds.
bool Crossed(float before, float after, float mark) {
    return before <= mark && after > mark;
}

}  // namespace

// --- morph ---

void CGamePanel::StartMorph(const qmxmath::Vec3& position, qmxgame::CBaseGeometryObject* target) {
    mMorphTime = 0.0f;
    mMorphTarget = target;
    mMorphActive = 1;
    for (qmxgame::CStaticObject3D* overlay : {mMorphIn, mMorphOut}) {
        if (overlay != nullptr) {
            overlay->SetPosition3D(position);
        }
    }
}

bool CGamePanel::RenderMorph() {
    if (mMorphActive == 0) {
        return false;
    }
    float a = std::min(1.0f, mMorphTime / 0.3f);
    // The fade in takes 0.3 seconds and the fade out the last half second, reaching 0 at
    // kMorphTime. At 2.75 a is 0.5, so the overlays are drawn at 0.25.
    if (mMorphTime > 2.5f) {
        a = 1.0f - 2.0f * (mMorphTime - 2.5f);
    }
    const float t = mMorphTime;
    const qmxcore::SColorValue colour{0.3f, 0.3f, 1.0f, 0.1f * a};
    // The opposite signs of z make the two overlays turn in opposite directions.
    const qmxmath::Vec3 turns[] = {{std::cos(t), 0.0f, std::sin(t)},
                                   {std::cos(t), 0.0f, -std::sin(t)}};
    int i = 0;
    for (qmxgame::CStaticObject3D* overlay : {mMorphIn, mMorphOut}) {
        // The index moves on before the null test, so the second overlay keeps its own turn when
        // the first is absent.
        const qmxmath::Vec3 turn = turns[i++];
        if (overlay == nullptr) {
            continue;
        }
        overlay->SetDirection3D(turn);
        overlay->RenderShadow(0.0f, 0.0f, 0.1f * a, &colour);
        overlay->RenderAsOverlay(0.5f * a);
    }
    if (mMorphTarget != nullptr) {
        mMorphTarget->Render();
    }
    return true;
}

// --- collection window ---

void CGamePanel::AddCollectible() {
    // A find made while the window is active changes the count in place and does not restart the
    // clock.
    if (mGhostActive == 0) {
        mGhostActive = 1;
        mGhostTime = kGhostStart;
    }
    ++CurrentUser.GhostCount;
    if (mLGhost != nullptr) {
        mLGhost->SetText(FillCount(mGhostPattern, CurrentUser.GhostCount));
    }
}

void CGamePanel::AddGhost() {
    AddCollectible();
}

bool CGamePanel::ItemPopUpShown() const {
    return mPredmetMenu != nullptr && mPredmetMenu->GetState() != CPredmetMenu::kClosed &&
           !mPredmetMenu->GetPredmetName().empty();
}

void CGamePanel::RenderCollectionWindow() {
    if (mGhostActive == 0 || ItemPopUpShown()) {
        return;
    }
    // The offset starts at -330, rises to 0 between 1.5 and 2, and falls back between 5 and 5.5.
    // At 1.75 and at 5.25 it is -165, halfway.
    float offset = -330.0f;
    if (mGhostTime > 5.0f) {
        offset = -660.0f * (mGhostTime - 5.0f);
    } else if (mGhostTime > 2.0f) {
        offset = 0.0f;
    } else if (mGhostTime > kGhostIn) {
        offset = (1.0f - 2.0f * (mGhostTime - kGhostIn)) * -330.0f;
    }
    // The window is laid out in the middle of the design space, as every window is: the
    // panel's left edge on a wide screen has nothing to do with it.
    const float dx = offset;
    // The shift is taken back right after drawing, so the stored layout does not drift from frame
    // to frame.
    if (mGhostWindow != nullptr) {
        mGhostWindow->AddPositionX3D(dx);
        mGhostWindow->Render();
        mGhostWindow->AddPositionX3D(-dx);
    }
    for (qmxgame::CGUIBaseObject* label : {mLGhost, mLGhost2}) {
        if (label != nullptr) {
            label->AddPositionX3D(dx);
            label->Render();
            label->AddPositionX3D(-dx);
        }
    }
}

// --- diary ---

void CGamePanel::OnDiaryUpdated(bool playSound) {
    if (mPanelEffects[0] == nullptr) {
        return;
    }
    if (playSound) {
        PlayPanelSound(mGameCore, L"I_Otkrytie_dnevnika");
    }
    mDiaryGlowTime = kDiaryGlowTime;
}

void CGamePanel::RenderDiaryGlow() {
    if (mDiaryGlowTime <= 0.01f) {
        return;
    }
    if (mDiaryGlow != nullptr) {
        mDiaryGlow->Render();
    }
    if (mPanelEffects[0] != nullptr) {
        mPanelEffects[0]->Render();
    }
}

void CGamePanel::RenderDiaryButton() {
    if (mBDnevnik == nullptr) {
        return;
    }
    const int episodMode = mEpisod != nullptr ? mEpisod->GetMode() : 0;
    const bool opening =
        episodMode == EM_DiaryIn || episodMode == EM_Diary || episodMode == EM_DiaryOut;
    if (!opening && mDiaryGlowTime <= 0.01f) {
        return;
    }
    const float fade = Dnevnik != nullptr ? Dnevnik->GetOpenProgress() : 0.0f;
    // The diary's own progress runs through the frames 1.5 times as fast, so the button is fully
    // open at a progress of about 0.65; at 0.5 it shows frame 25.
    int q = std::min(33, static_cast<int>(fade * 33.99f * 1.5f));
    if (mDiaryGlowTime < 0.5f) {
        // The countdown opens the button in its first half second and closes it in its last: 4.75
        // and 0.25 both give frame 16. Taking the larger value lets an open diary hold the button
        // further open.
        q = std::max(q, static_cast<int>(33.99f * 2.0f * mDiaryGlowTime));
    } else if (mDiaryGlowTime > 4.5f) {
        q = std::max(q, static_cast<int>(33.99f * 2.0f * (kDiaryGlowTime - mDiaryGlowTime)));
    } else {
        q = 33;
    }
    q = std::clamp(q, 0, 33);
    if (q < 33) {
        if (mDiaryFrames[q] != nullptr) {
            mDiaryFrames[q]->Render();
        }
    } else if (mBDnevnikClose != nullptr) {
        mBDnevnikClose->Render();
    }
}

void CGamePanel::RenderScrollButton() {
    if (CurrentUser.Scrolls.empty()) {
        return;
    }
    const float t = mGhostTime;
    // The frames run through in about half a second at either end: 1.65 and 5.25 both give 5. An
    // idle clock stands at 0 and gives a negative number, which the clamp turns into the closed
    // frame 0.
    int r = static_cast<int>((t > 5.0f ? (kGhostEnd - t) : (t - kGhostStart)) * 2.0f * 11.0f);
    r = std::clamp(r, 0, 10);
    if (Library != nullptr) {
        // An open library keeps the button open after the collection clock has ended.
        r = std::max(r, std::clamp(static_cast<int>(Library->GetOpenProgress() * 11.0f), 0, 10));
    }
    if (mScrollFrames[r] != nullptr) {
        mScrollFrames[r]->Render();
    }
    if (mBSvitok != nullptr) {
        mBSvitok->Render();
    }
    if (r > 0 && mBSvitokClose != nullptr) {
        mBSvitokClose->Render();
    }
}

// --- per frame ---

void CGamePanel::UpdateTimedEffects(float dt, qmxgame::CMouseCursor* cursor) {
    if (mMorphActive != 0) {
        mMorphTime += dt;
        if (mMorphTime > kMorphTime) {
            mMorphActive = 0;
        }
    }
    if (mGhostActive != 0 && ItemPopUpShown()) {
        // The item pop-up holds the screen's middle: the window waits behind it and slides in
        // once the pop-up has gone; one already on its way out is simply gone.
        if (mGhostTime >= kGhostOut) {
            mGhostActive = 0;
            mGhostTime = 0.0f;
        } else {
            // A window already shown is rewound, for instance from 3 to 1.5, so it slides in
            // afresh after the pop-up; a clock still below 1.5 stays as it is.
            mGhostTime = std::min(mGhostTime, kGhostIn);
        }
    } else if (mGhostActive != 0) {
        const float before = mGhostTime;
        mGhostTime += dt;
        if (Crossed(before, mGhostTime, kGhostIn)) {
            PlayPanelSound(mGameCore, L"I_Kolektciya_open");
            PlayPanelSound(mGameCore, L"I_Tablichka");
        }
        if (Crossed(before, mGhostTime, kGhostOut)) {
            PlayPanelSound(mGameCore, L"I_Kolektciya_close");
        }
        if (mGhostTime > kGhostEnd) {
            mGhostActive = 0;
            mGhostTime = 0.0f;
        }
    }
    // The close area reacts while the window stands still, since its pick test does not follow the
    // sliding offset.
    if (mGhostActive != 0 && mGhostTime > 2.0f && mGhostTime < 5.0f && mGhostClose != nullptr &&
        IsButtonState(0, qmxcore::kInputDown)) {
        qmxmath::Vec3 point;
        if (cursor != nullptr) {
            cursor->GetPosition3D(point, 1);
            if (mGhostClose->PickOrthoPointY(point)) {
                // Jumping to 5 starts the slide out at once, whatever time was left.
                mGhostTime = 5.0f;
                // The press closed the window: nothing drawn behind it takes it too.
                if (qmxcore::CInputSystem* input =
                        mGameCore != nullptr ? mGameCore->GetInputSystem() : nullptr) {
                    input->ClearButtonState(0, qmxcore::kInputDown);
                }
            }
        }
    }
    const float before = mDiaryGlowTime;
    mDiaryGlowTime = std::max(0.0f, mDiaryGlowTime - dt);
    if (mDiaryGlowTime > 0.01f) {
        // The closing sound belongs to the step that takes the countdown below 1, where the fade
        // out begins.
        if (dt != 0.0f && before >= 1.0f && mDiaryGlowTime < 1.0f) {
            PlayPanelSound(mGameCore, L"I_Zakrytie_dnevnika");
        }
        // The glow fades in over the first second and out over the last: both 4.5 and 0.5 seconds
        // left give an alpha of 0.5.
        float alpha = 1.0f;
        if (mDiaryGlowTime > 4.0f) {
            alpha = 1.0f - (mDiaryGlowTime - 4.0f);
        } else if (mDiaryGlowTime < 1.0f) {
            alpha = mDiaryGlowTime;
        }
        if (mDiaryGlow != nullptr) {
            mDiaryGlow->SetAlpha(alpha);
        }
        if (mPanelEffects[0] != nullptr) {
            mPanelEffects[0]->SetAlpha(alpha);
            mPanelEffects[0]->Update(dt);
        }
    }
}
