/*
 * Runs a puzzle in which each ruby turns the chips on three positions by one place, until chip p
 * lies on position p. mArrangement maps a position to its chip, and mHome holds the place of each
 * position. StepInput records the three slots of a turn, StepRotation moves the chips and commits
 * the new order, and StepLight then works out what shines. A solved order leads to Complete; a
 * skip goes through StepFinale, which gathers the chips, sorts them and spreads them out before
 * completing.
 */
#include "Levels/Level_18_MG9.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "Levels/PuzzleCommon.h"
#include "Player/SUserInfo.h"
#include "qmxcore/Format.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"

using qmxmath::Vec3;

namespace level_18_mg9 {

// Gives 0.7 to 0.9, so that the glows don't pulse in step.
float RandomGlow() {
    return 0.7f + 0.2f * static_cast<float>(std::rand() % 32768) / 32767.0f;
}

// Over this quarter turn sin + 1 grows from 0 to 1, slowly at first. The finale uses it as a blend
// weight, forwards to gather the chips and backwards to spread them.
constexpr float kRingStart = 3.0f * std::numbers::pi_v<float> / 2.0f;
constexpr float kRingEnd = 2.0f * std::numbers::pi_v<float>;

}  // namespace level_18_mg9

CLevel_18_MG9::CLevel_18_MG9(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {
    for (SChip& chip : mChips)
        chip.glowAlpha = level_18_mg9::RandomGlow();
    for (SRuby& ruby : mRubies)
        ruby.glowAlpha = level_18_mg9::RandomGlow();
}

CLevel_18_MG9::~CLevel_18_MG9() {
    Release();
}

int CLevel_18_MG9::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (SameName(name, L"a_back_start")) {
        // Bind reads the home positions from the models, so it has to run before PlaceChip moves
        // them. It also fills mArrangement in plain order, which the loop below replaces with the
        // starting one.
        Bind();
        ResetState();
        for (int p = 0; p < kChips; ++p) {
            mArrangement[p] = kStart[p];
            PlaceChip(kStart[p], mHome[p]);
        }
        for (SRotationSlot& slot : mSlots)
            slot = SRotationSlot{};
        if (CurrentUser.LogicSaveInfo.GetSimpleState(L"find", L"B18_MG9_rubins_insert") == 1)
            mActive = 1;
        SetCustomRender(L"A_PuhLetaet_01", 1);
    } else if (SameName(name, L"B18_MH9_start")) {
        mActive = 1;
        PlaySound(L"18_Mini-igra_nachalas", 1.0f, 0.0f, 1);
    } else if (SameName(name, L"a_skip")) {
        AddPassedMiniGame(L"B18_MG9");
        if (mRotatingRuby == -1) {
            mFinale = 1;
            mPhase = 0;
        } else {
            // In the middle of a turn the chips lie between positions and mArrangement still holds
            // the old order, so the finale waits until StepRotation has finished.
            mSkipPending = 1;
        }
    }
    return 1;
}

void CLevel_18_MG9::Bind() {
    for (int c = 0; c < kChips; ++c) {
        SChip& chip = mChips[c];
        mArrangement[c] = static_cast<uint8_t>(c);
        chip.model = GetStaticObject(qmxcore::FormatWide(L"A_fishka_%.2d", c + 1));
        chip.glowModel = GetStaticObject(qmxcore::FormatWide(L"A_zasvetFishka_%.2d", c + 1));
        mHome[c] = chip.model != nullptr ? chip.model->GetPosition3D() : Vec3{};
    }
    for (int r = 0; r < kRubies; ++r) {
        SRuby& ruby = mRubies[r];
        ruby.model = GetStaticObject(qmxcore::FormatWide(L"S_rubin_%.2d", r + 1));
        ruby.pressedModel = GetStaticObject(qmxcore::FormatWide(L"S_rubinNajat_%.2d", r + 1));
        ruby.glowModel = GetStaticObject(qmxcore::FormatWide(L"A_zasvetRubin_%.2d", r + 1));
        ruby.mesh = GetTMesh(qmxcore::FormatWide(L"TM_MG9rubin%d", r + 1));
    }
    for (int k = 0; k < kRays; ++k) {
        mRays[k].model = GetStaticObject(qmxcore::FormatWide(L"A_luch_%.2d", k + 1));
        mRays[k].lit = 0;
    }
}

void CLevel_18_MG9::ResetState() {
    for (int c = 0; c < kChips; ++c) {
        mChips[c].mask = kChipMasks[c];
        mChips[c].lit = 0;
    }
    for (int r = 0; r < kRubies; ++r) {
        mRubies[r].mask = kRubyMasks[r];
        mRubies[r].pressed = 0;
        mRubies[r].glows = 0;
    }
    mRotationSpeed = 2.0f;
    mPressedRuby = -1;
    mRotatingRuby = -1;
    mRotation = 0.0f;
    mActive = 0;
    mSkipPending = 0;
    mFinale = 0;
    mWon = 0;
    mInputArmed = 0;
    // Exactly -1 means that no fade is running, and the lit rays flicker instead.
    mRayFade = -1.0f;
    mPhase = 0;
    mGlowSpeed = 0.2f;
    mGlowFloor = 0.7f;
}

// Takes a chip number, not a position. The glow model moves along so that it stays over its chip.
void CLevel_18_MG9::PlaceChip(int chip, const Vec3& at) {
    if (mChips[chip].model != nullptr)
        mChips[chip].model->SetPosition3D(at);
    if (mChips[chip].glowModel != nullptr)
        mChips[chip].glowModel->SetPosition3D(at);
}

bool CLevel_18_MG9::IsRotationSlot(int position) const {
    for (const SRotationSlot& slot : mSlots)
        if (slot.slot == position)
            return true;
    return false;
}

bool CLevel_18_MG9::IsIdentity() const {
    for (int p = 0; p < kChips; ++p)
        if (mArrangement[p] != p)
            return false;
    return true;
}

void CLevel_18_MG9::UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) {
    if (mActive != 0) {
        if (mFinale != 0) {
            StepFinale(dt);
        } else {
            // No input during a turn, because a new click would overwrite the slots that
            // StepRotation is using.
            if (cursor != nullptr && mRotatingRuby == -1)
                StepInput(cursor);
            StepRotation(dt);
        }
        // Runs after the finale step too, so the frame that ends the finale already lights the
        // solved board.
        StepLight();
        // The finale completes the game itself; its own frame does not complete it twice.
        if (mActive != 0 && IsIdentity() && mFinale == 0)
            Complete();
    }
    if (mWon != 0) {
        mRayFade -= dt;
        // Cut to exactly -1, since both Complete and the drawing code compare with that value.
        if (mRayFade < -1.0f)
            mRayFade = -1.0f;
    }
    StepGlow(dt);
    UpdateFixedStep(dt);
    CBaseLevel::UpdateLevel(dt, cursor);
}

void CLevel_18_MG9::UpdateFixedStep(float dt) {
    mFixedStepTime += dt;
    while (mFixedStepTime >= 0.01f)
        mFixedStepTime -= 0.01f;
}

void CLevel_18_MG9::StepInput(qmxgame::CMouseCursor* cursor) {
    if (mInputArmed == 0) {
        if (LeftButton(mGameCore, 0))
            mInputArmed = 1;
        return;
    }
    const Vec3 point = CursorPoint(cursor);
    for (int r = 0; r < kRubies; ++r) {
        SRuby& ruby = mRubies[r];
        if (ruby.mesh == nullptr)
            continue;
        // Set again below while the button is held, so a ruby that the cursor leaves springs back.
        // mPressedRuby outlasts the frame and keeps the press sound from repeating.
        ruby.pressed = 0;
        if (!PointOnMesh(ruby.mesh, point)) {
            if (mPressedRuby == r)
                mPressedRuby = -1;
            continue;
        }
        cursor->SetCursor(L"cur_click", 0);
        if (LeftButton(mGameCore, 1) || LeftButton(mGameCore, 2)) {
            ruby.pressed = 1;
            if (mPressedRuby != r) {
                PlaySound(L"18_Nazhimaem_na_rubin", 1.0f, 0.0f, 1);
                mPressedRuby = r;
            }
        } else if (LeftButton(mGameCore, 4)) {
            for (int i = 0; i < 3; ++i) {
                const int position = kGroups[r][i];
                mSlots[i].slot = static_cast<uint8_t>(position);
                const SChip& chip = mChips[mArrangement[position]];
                // The turn starts from where the chips really are; the home position only stands
                // in for a missing model.
                mSlots[i].position =
                    chip.model != nullptr ? chip.model->GetPosition3D() : mHome[position];
            }
            mRotatingRuby = r;
            PlaySound(L"18_Otpuskaem_kursor", 1.0f, 0.0f, 1);
            mPressedRuby = -1;
        }
    }
}

void CLevel_18_MG9::StepRotation(float dt) {
    if (mRotatingRuby == -1)
        return;
    // At speed 2 a turn takes half a second.
    mRotation += mRotationSpeed * dt;
    const int r0 = mSlots[0].slot;
    const int r1 = mSlots[1].slot;
    const int r2 = mSlots[2].slot;
    const Vec3 p0 = mSlots[0].position;
    const Vec3 p1 = mSlots[1].position;
    const Vec3 p2 = mSlots[2].position;
    // Read before anything is written, as the three chips change places in a ring: chips 5, 7, 9
    // on the slots become 7, 9, 5.
    const int c0 = mArrangement[r0];
    const int c1 = mArrangement[r1];
    const int c2 = mArrangement[r2];
    if (mRotation <= 1.0f) {
        const float t = mRotation;
        PlaceChip(c1, p1 + (p0 - p1) * t);
        PlaceChip(c2, p2 + (p1 - p2) * t);
        PlaceChip(c0, p0 + (p2 - p0) * t);
        return;
    }
    mRotation = 0.0f;
    mRotatingRuby = -1;
    // The last step overshoots 1, so the chips are set exactly on their places. Only now does
    // mArrangement change, which means that a turn can't count as solved halfway.
    PlaceChip(c1, p0);
    PlaceChip(c2, p1);
    PlaceChip(c0, p2);
    mArrangement[r0] = static_cast<uint8_t>(c1);
    mArrangement[r1] = static_cast<uint8_t>(c2);
    mArrangement[r2] = static_cast<uint8_t>(c0);
    // Clears the slots so that StepLight no longer leaves these positions dark.
    for (SRotationSlot& slot : mSlots)
        slot = SRotationSlot{};
    if (mSkipPending != 0) {
        mSkipPending = 0;
        mFinale = 1;
        mPhase = 0;
    }
}

void CLevel_18_MG9::StepLight() {
    for (SRuby& ruby : mRubies)
        ruby.glows = 0;
    for (SChip& chip : mChips)
        chip.lit = 0;
    for (SRay& ray : mRays)
        ray.lit = 0;
    // The lights were cleared first, so the board stays dark throughout the finale.
    if (mFinale != 0)
        return;
    for (int k = 0; k < kRubies; ++k)
        for (int i = 0; i < 3; ++i) {
            const int position = kGroups[k][i];
            SChip& chip = mChips[mArrangement[position]];
            // A corner shines when the chip, the place and the ruby share a bit: chip 011, place
            // 001 and ruby 101 have the lowest one in common. Positions that are being turned stay
            // dark.
            if (IsRotationSlot(position) || (chip.mask & kPlaceBits[i] & mRubies[k].mask) == 0)
                continue;
            mRubies[k].glows = 1;
            chip.lit = 1;
            // Three rays belong to each ruby, so ruby 2 with corner 1 lights ray 7.
            mRays[k * 3 + i].lit = 1;
        }
}

void CLevel_18_MG9::StepGlow(float dt) {
    const float step = mGlowSpeed * dt;
    auto swing = [&](float& alpha) {
        // The sign stores the direction. The value climbs from 0.7 to 1, jumps to -1, climbs to
        // -0.7 and jumps back to 0.7; drawn without its sign, it brightens and then dims. At 0.2
        // per second the cycle takes about 3 seconds.
        alpha += step;
        if (alpha > 1.0f)
            alpha = -1.0f;
        if (alpha > -mGlowFloor && alpha < 0.0f)
            alpha = mGlowFloor;
    };
    for (int p = 0; p < kChips; ++p)
        swing(mChips[mArrangement[p]].glowAlpha);
    for (SRuby& ruby : mRubies)
        swing(ruby.glowAlpha);
}

void CLevel_18_MG9::StepFinale(float dt) {
    const float e = mFinaleSpeed * dt;
    // Phase 0 notes where the chips lie and goes straight on to phase 1 in the same frame.
    if (mPhase == 0) {
        for (int p = 0; p < kChips; ++p) {
            const SChip& chip = mChips[mArrangement[p]];
            mFinaleStart[p] = chip.model != nullptr ? chip.model->GetPosition3D() : mHome[p];
        }
        mAngle = level_18_mg9::kRingStart;
        mPhase = 1;
    }
    if (mPhase == 1) {
        mAngle += e;
        if (mAngle < level_18_mg9::kRingEnd) {
            for (int p = 0; p < kChips; ++p)
                PlaceChip(mArrangement[p], mFinaleStart[p] + (mHome[0] - mFinaleStart[p]) *
                                                                 (std::sin(mAngle) + 1.0f));
        } else {
            mPhase = 2;
            for (int p = 0; p < kChips; ++p) {
                // The order is sorted while the chips lie stacked on the first home position, so
                // the exchange doesn't show.
                mArrangement[p] = static_cast<uint8_t>(p);
                PlaceChip(p, mHome[0]);
            }
        }
        return;
    }
    if (mPhase == 2) {
        // The wait is measured in scaled time, so 1.5 is in seconds only if mFinaleSpeed is 1.
        mWait += e;
        if (mWait > 1.5f) {
            mWait = 0.0f;
            mPhase = 3;
        }
        return;
    }
    // Phase 3 runs the angle backwards, so the chips leave the stack fast and settle gently at
    // home.
    mAngle -= e;
    if (mAngle > level_18_mg9::kRingStart) {
        for (int p = 0; p < kChips; ++p)
            PlaceChip(p, mHome[p] + (mHome[0] - mHome[p]) * (std::sin(mAngle) + 1.0f));
        return;
    }
    mPhase = 0;
    mFinale = 0;
    for (int p = 0; p < kChips; ++p)
        PlaceChip(p, mHome[p]);
    Complete();
}

void CLevel_18_MG9::Complete() {
    mActive = 0;
    mWon = 1;
    // Starts the fade at 0, from which UpdateLevel takes it down to -1 in one second.
    if (mRayFade == -1.0f)
        mRayFade = 0.0f;
    AddPassedMiniGame(L"B18_MG9");
    RunAction(L"B18_MG9_winning", 0, nullptr, -1);
}
