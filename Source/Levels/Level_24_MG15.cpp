/*
 * Runs a puzzle in which ten skulls are swapped until each stands on its home place. A click lifts
 * one skull, and a second click either puts it down or swaps it with a skull four slots away.
 * mSlots maps a fixed place to the skull on it, while each skull carries its own small motion
 * state that UpdateSkull advances. Every move starts mPause, and GameStep judges the board only
 * when that pause is over and no skull is rising or gliding.
 */
#include "Levels/Level_24_MG15.h"

#include <cmath>

#include "Levels/PuzzleCommon.h"
#include "ParticleEngine/ParticleEffect.h"
#include "Player/SUserInfo.h"
#include "qmxcore/Format.h"
#include "qmxcore/Random.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

using qmxmath::Vec3;

namespace level_24_mg15 {

// Added when a skull is lifted and subtracted from its hover point when it is put down, so the
// resting place need not be stored separately.
const Vec3 kLiftOffset{0.0f, 0.0f, CLevel_24_MG15::kLift};

float RandUnit() {
    return static_cast<float>(qmxcore::Rand()) / static_cast<float>(qmxcore::kRandMax);
}

}  // namespace level_24_mg15

// The glow's position stands for the whole skull. Without a glow both this and the home read from
// it are zero, so such a skull counts as being at home.
Vec3 CLevel_24_MG15::SSkull::Position() const {
    return glow != nullptr ? glow->GetPosition3D() : Vec3{0.0f, 0.0f, 0.0f};
}

// Moves all parts together, so that the mesh used for click tests stays where the skull is drawn.
void CLevel_24_MG15::SSkull::PlaceAt(const Vec3& point) {
    if (glow != nullptr)
        glow->SetPosition3D(point);
    if (stone != nullptr)
        stone->SetPosition3D(point);
    if (mesh != nullptr)
        mesh->SetPosition3D(point);
    if (effect != nullptr)
        effect->SetPosition3D(point);
}

CLevel_24_MG15::CLevel_24_MG15(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_24_MG15::~CLevel_24_MG15() {
    Release();
}

int CLevel_24_MG15::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (SameName(name, L"a_back_start")) {
        for (int n = 1; n <= kSkulls; ++n)
            SetCustomRender(qmxcore::FormatWide(L"A_cherepMigaet_%.2d", n), 1);
        // This has to come before the start layout: it records the homes from where the skulls
        // currently stand, and the layout then moves them away.
        SetupSkulls();
        if (CurrentUser.LogicSaveInfo.GetSimpleState(L"find", L"B24Mg15Completed") != 1) {
            ApplyStartLayout();
        } else {
            // Solved: slot s holds the skull at home on place (s + 4) mod 10.
            for (int s = 0; s < kSkulls; ++s)
                mSlots[s] = (s + 4) % kSkulls;
        }
        mPause = 0.0f;
        mActive = 0;
        mLifted = -1;
        // The saved state lets a game that was already under way go on without a new start action.
        if (CurrentUser.LogicSaveInfo.GetSimpleState(L"find", L"B24MG15IsActiveNow") == 1)
            mActive = 1;
    } else if (SameName(name, L"a_skip")) {
        Skip();
    } else if (SameName(name, L"a_start_mg_b24mg15")) {
        mActive = 1;
    } else if (SameName(name, L"a_stop_mg_b24mg15")) {
        mActive = 0;
    }
    return 1;
}

void CLevel_24_MG15::SetupSkulls() {
    for (int k = 0; k < kSkulls; ++k) {
        SSkull& skull = mSkulls[k];
        skull = SSkull();
        const int n = k + 1;
        skull.glow = GetStaticObject(qmxcore::FormatWide(L"A_cherepMigaet_%.2d", n));
        skull.stone = GetStaticObject(qmxcore::FormatWide(L"S_cherepKamenniy_%.2d", n));
        skull.mesh = GetTMesh(qmxcore::FormatWide(L"TM_MG15cherep%d", n));
        skull.effect = GetPointObject<ParticleEngine::CParticleEffect>(
            qmxcore::FormatWide(L"A_effectCherep_%.2d", n));
        skull.home = skull.Position();
    }
    for (int k = 0; k < kSkulls; ++k) {
        mSkulls[k].links[0] = &mSkulls[(k + 4) % kSkulls];
        mSkulls[k].links[1] = &mSkulls[(k + 6) % kSkulls];
    }
}

// Puts every skull two homes away from its own: skull 0 stands on the home of skull 2, and skull 9
// on that of skull 1. Only home positions are read, so the order of the moves does not matter.
void CLevel_24_MG15::ApplyStartLayout() {
    for (int k = 0; k < kSkulls; ++k)
        mSkulls[k].PlaceAt(mSkulls[(k + 2) % kSkulls].home);
    // Slot s always stands for place (s + 4) mod 10. Slot 0 starts with skull 2, which was just
    // put on home 4; in the solved order the same slot holds skull 4. Both layouts must agree on
    // this, or clicks would move the wrong skulls.
    for (int s = 0; s < kSkulls; ++s)
        mSlots[s] = (s + 2) % kSkulls;
}

// Sends each displaced skull gliding home and starts the pause. While the game is active, GameStep
// then finds all of them home and runs the completion action, just as after a winning swap.
void CLevel_24_MG15::Skip() {
    AddPassedMiniGame(L"B24_MG15");
    for (SSkull& skull : mSkulls) {
        if (skull.Position() == skull.home)
            continue;
        Lower(skull, skull.home);
        mPauseLimit = 1.0f;
        mPause = 0.0001f;
    }
}

void CLevel_24_MG15::UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) {
    if (mActive != 0 && cursor != nullptr) {
        // The skulls move first, so that the pause check in GameStep sees landings from this same
        // frame.
        for (SSkull& skull : mSkulls)
            UpdateSkull(skull, dt);
        GameStep(dt, cursor);
    }
    CBaseLevel::UpdateLevel(dt, cursor);
}

// Flickers the glow and advances the motion. In state 0 the skull rests, in 1 it rises, in 3 it
// bobs around its hover point and in 4 it glides to a resting place. State 1 passes into 3 by
// itself, 3 repeats until the skull is lowered, and 4 ends in 0.
void CLevel_24_MG15::UpdateSkull(SSkull& skull, float dt) {
    const int a = qmxcore::Rand();
    // Once the brightness is within 0.05 of its target a new random target is drawn between
    // flickerMin and flickerMax. Until then it closes the gap at a randomly scaled speed, which
    // makes the flicker uneven.
    if (std::fabs(skull.flickerTarget - skull.flickerCurrent) <= 0.05f)
        skull.flickerTarget =
            skull.flickerMin + (skull.flickerMax - skull.flickerMin) * level_24_mg15::RandUnit();
    else
        skull.flickerCurrent += (skull.flickerTarget - skull.flickerCurrent) * skull.flickerSpeed *
                                static_cast<float>(a) / static_cast<float>(qmxcore::kRandMax) * dt;
    if (skull.effect != nullptr)
        skull.effect->Update(dt, nullptr);
    switch (skull.state) {
        case 1:
            skull.t += dt;
            if (skull.t >= 1.0f) {
                skull.t = 0.0f;
                // The rise ends exactly on its end point, and that point becomes the centre of the
                // bobbing.
                skull.PlaceAt(skull.moveEnd);
                skull.hover = skull.Position();
                StartBob(skull);
            } else {
                skull.PlaceAt(skull.moveStart + (skull.moveEnd - skull.moveStart) * skull.t);
            }
            break;
        case 3:
            // Dividing by bobDuration makes t a fraction of this one stroke, so 1 is reached after
            // bobDuration seconds.
            skull.t += dt / skull.bobDuration;
            if (skull.t >= 1.0f) {
                skull.t = 0.0f;
                skull.PlaceAt(skull.moveEnd);
                StartBob(skull);
            } else {
                skull.PlaceAt(skull.moveStart +
                              (skull.moveEnd - skull.moveStart) * EaseInOutCos(skull.t));
            }
            break;
        case 4:
            skull.t += dt;
            if (skull.t >= 1.0f) {
                skull.t = 0.0f;
                // Landing places the skull on the end point itself and not on a computed step near
                // it, because AllHome compares positions directly.
                skull.PlaceAt(skull.moveEnd);
                skull.state = 0;
            } else {
                skull.PlaceAt(skull.moveStart +
                              (skull.moveEnd - skull.moveStart) * EaseInOutCos(skull.t));
            }
            break;
        default:
            break;
    }
}

// The time t is not reset here. A skull that has come to rest has t at 0 from the end of its glide
// in UpdateSkull, and the rise relies on that.
void CLevel_24_MG15::Lift(SSkull& skull) {
    skull.moveStart = skull.Position();
    skull.moveEnd = skull.moveStart + level_24_mg15::kLiftOffset;
    skull.hover = skull.moveEnd;
    skull.state = 1;
    if (skull.effect != nullptr)
        skull.effect->Start(1);
}

// Starts one stroke of the bobbing, up and down in turn. The end point is taken from hover, not
// from the current position, so the random lengths never add up to a drift: with hover at z 100,
// strokes end between 105 and 107 or between 93 and 95.
void CLevel_24_MG15::StartBob(SSkull& skull) {
    skull.t = 0.0f;
    skull.state = 3;
    const float dz = 5.0f + 2.0f * level_24_mg15::RandUnit();
    if (skull.bobUp != 0) {
        skull.bobUp = 0;
        skull.moveEnd = skull.hover + Vec3{0.0f, 0.0f, dz};
    } else {
        skull.bobUp = 1;
        skull.moveEnd = skull.hover - Vec3{0.0f, 0.0f, dz};
    }
    skull.moveStart = skull.Position();
    skull.bobDuration = 0.7f + 0.3f * level_24_mg15::RandUnit();
}

// Starts from wherever the skull is now, so it serves a lifted skull in mid-bob as well as a
// resting partner that has to change places.
void CLevel_24_MG15::Lower(SSkull& skull, const Vec3& to) {
    skull.moveEnd = to;
    skull.moveStart = skull.Position();
    skull.state = 4;
    skull.t = 0.0f;
    if (skull.effect != nullptr)
        skull.effect->Stop(3);
}

// Skulls that are rising or gliding cannot be clicked; resting and bobbing ones can. Merely
// pointing at such a skull already changes the cursor, even when the result is false.
bool CLevel_24_MG15::Clicked(SSkull& skull, qmxgame::CMouseCursor* cursor) {
    if (skull.state == 1 || skull.state == 4 || skull.mesh == nullptr)
        return false;
    if (!PointOnMesh(skull.mesh, CursorPoint(cursor)))
        return false;
    cursor->SetCursor(L"cur_click", 0);
    return LeftButton(mGameCore, 4);
}

bool CLevel_24_MG15::AnyMoving() const {
    for (const SSkull& skull : mSkulls)
        if (skull.state == 1 || skull.state == 4)
            return true;
    return false;
}

bool CLevel_24_MG15::AllHome() const {
    for (const SSkull& skull : mSkulls)
        if (skull.Position() != skull.home)
            return false;
    return true;
}

void CLevel_24_MG15::GameStep(float dt, qmxgame::CMouseCursor* cursor) {
    if (mPause > 0.0f) {
        mPause += dt;
        // The pause starts a hair ahead of the glide it waits for, so it may run out in the
        // very frame the skulls would land, a rounding short of their places: it lasts until
        // they have landed, or the winning swap would never be judged.
        if (mPause > mPauseLimit && !AnyMoving()) {
            // Both a put-down and a swap end up here, so this is the single place where a win is
            // noticed.
            mPause = 0.0f;
            if (AllHome()) {
                AddPassedMiniGame(L"B24_MG15");
                mActive = 0;
                RunAction(L"a_Back_24_MG15_complete", 0, nullptr, -1);
            }
        }
        return;
    }
    // mLifted holds a slot index, not a skull index; the skull itself is reached through mSlots.
    if (mLifted < 0) {
        for (int s = 0; s < kSkulls; ++s) {
            SSkull& skull = mSkulls[mSlots[s]];
            if (!Clicked(skull, cursor))
                continue;
            PlaySound(L"24_Cherep_pripodnimaetsya", 1.0f, 0.0f, 1);
            Lift(skull);
            mLifted = s;
            return;
        }
        return;
    }
    SSkull& lifted = mSkulls[mSlots[mLifted]];
    if (Clicked(lifted, cursor)) {
        // Working from hover gives the resting place whatever phase the bobbing is in.
        Lower(lifted, lifted.hover - level_24_mg15::kLiftOffset);
        mLifted = -1;
        mPause = 0.00001f;
        PlaySound(L"24_Cherep_opuskaetsya", 1.0f, 0.0f, 1);
        return;
    }
    int chosen = -1;
    // Only the slots four steps away on the ring of ten can trade places. Adding 6 is the same as
    // going back 4 but never goes negative: from slot 3 the choices are 7 and 9.
    for (const int c : {(mLifted + 4) % kSkulls, (mLifted + 6) % kSkulls})
        if (Clicked(mSkulls[mSlots[c]], cursor)) {
            chosen = c;
            break;
        }
    if (chosen < 0)
        return;
    PlaySound(L"24_Dva_cherepa_menyayutsya_mestami", 1.0f, 0.0f, 1);
    SSkull& partner = mSkulls[mSlots[chosen]];
    const Vec3 partnerAt = partner.Position();
    const Vec3 liftedPlace = lifted.hover - level_24_mg15::kLiftOffset;
    Lower(lifted, partnerAt);
    Lower(partner, liftedPlace);
    // The slots are swapped at once, although the skulls are still gliding. The pause started
    // below keeps clicks out until they land and the table matches what is seen.
    std::swap(mSlots[chosen], mSlots[mLifted]);
    mPause = 0.00001f;
    mLifted = -1;
    mPauseLimit = 1.0f;
}
