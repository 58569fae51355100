/*
 * Plays a pond scene in which floating items are pushed aside and the coins under them are carried
 * to places, with a completion action once the places are filled. Load brings in the boundary and
 * ripple, a_back_start binds the scene objects, and UnLoad lets go of them again. Each frame
 * UpdateLevel either runs PlayStep or, after a skip, flies the remaining coins to free places. A
 * coin's State ties these together: 1 is lying, 5 held, 3 falling back, 4 flying to a place and 2
 * placed. The items come from the caller, and names and rules come from mSetup.
 */
#include "Levels/PondLevel.h"

#include "Levels/PuzzleCommon.h"
#include "Levels/SRenderObject.h"
#include "ParticleEngine/ParticleEffect.h"
#include "Player/SUserInfo.h"
#include "qmxcore/Format.h"
#include "qmxcore/InputSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/PointObject3D.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

using qmxmath::Vec3;

namespace pond_level {

constexpr float kMoveRate = 4.0f;  // a coin's fall or flight lasts 0.25 s
// Compared with a squared distance, so the reach is about 224 units.
constexpr float kBubbleReach = 50000.0f;
constexpr int kBubblesPerClick = 10;

bool RightReleased(const qmxgame::CGameCore* core) {
    const qmxcore::CInputSystem* input = core != nullptr ? core->GetInputSystem() : nullptr;
    return input != nullptr && input->IsButton(1, 4);
}

}  // namespace pond_level

// The items and the shared state are referred to, not owned, and must outlive the level.
// mPushOrder keeps the items' addresses, which is why later resets assign to the items in place.
CPondLevel::CPondLevel(qmxgame::CGameCore* gameCore, const SPondSetup& setup,
                       std::span<SFloatingItem> items, SFloatingShared& shared)
    : CBaseLevel(gameCore), mItems(items), mShared(shared), mSetup(setup) {
    for (SFloatingItem& item : mItems)
        mPushOrder.push_back(&item);
}

CPondLevel::~CPondLevel() {
    Release();
}

// A boundary or effect that fails to load is dropped and does not fail the level; the code that
// uses it tests for null. The result is the base class's.
int CPondLevel::Load(uint32_t flags) {
    mBoundary = std::make_unique<qmxgame::CPointObject3D>(mGameCore);
    if (mBoundary->LoadModel(mSetup.boundaryFile, mSetup.boundaryName, 9, 0) != 1)
        mBoundary.reset();
    mRipple = std::make_unique<ParticleEngine::CParticleEffect>(mGameCore);
    if (mRipple->LoadEffect(mSetup.rippleEffect, 0, nullptr, 11) != 1)
        mRipple.reset();
    else
        mRipple->Stop(0);
    return CBaseLevel::Load(flags);
}

int CPondLevel::UnLoad(uint32_t flags) {
    mBoundary.reset();
    mRipple.reset();
    mBoundaryPoints.clear();
    // The scene's objects go with it: nothing may point at them, and the records are as
    // before the first entry, until the next start.
    for (SFloatingItem& item : mItems)
        item = SFloatingItem();
    for (int n = 0; n < kCoins; ++n) {
        mCoins[n] = SCoin();
        mPlaces[n] = SPlace();
    }
    // These are plain pointers to scene objects and would dangle after the base unload.
    mBubbles.clear();
    mRippleArea = nullptr;
    mHeld = -1;
    return CBaseLevel::UnLoad(flags);
}

int CPondLevel::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (SameName(name, L"a_back_start")) {
        if (mSetup.lyingCoinsMarker != nullptr)
            SetCustomRender(mSetup.lyingCoinsMarker, 1);
        SetCustomRender(L"A_PuhLetaet_01", 1);
        mFinished = 0;
        mSkipping = 0;
        mPlaced = 0;
        mHeld = -1;
        mShared.hover = 1;
        mShared.drag = 0;
        // BindScene hides the places, so the finished case below has to show them afterwards.
        BindScene();
        mRippleArea = GetTMesh(L"T_KrugiGranica");
        mBoundaryPoints.clear();
        if (mBoundary != nullptr)
            for (int i = 0; i < mBoundary->GetCountPoint(); ++i)
                mBoundaryPoints.push_back(mBoundary->GetPoint(i));
        if (CurrentUser.LogicSaveInfo.GetSimpleState(L"find", mSetup.completedKey) == 1) {
            // Keeps PlayStep from running, so a pond completed earlier cannot be played or
            // completed again.
            mFinished = 1;
            if (mSetup.showPlacesWhenDone)
                ShowPlaces(1);
        }
    } else if (SameName(name, L"a_skip")) {
        Skip();
    } else {
        OnPondAction(name);
    }
    return 1;
}

// Puts the scene into its starting state. Items are cleared before BindItems, so a slot it leaves
// alone holds nothing from an earlier entry.
void CPondLevel::BindScene() {
    for (SFloatingItem& item : mItems) {
        ResetFloatingItem(item);
        BindFloatingModel(item, nullptr, nullptr);
    }
    mShared.pushCounter = 0;
    mShared.accumulator = 0.0f;
    BindItems();
    for (int n = 1; n <= kCoins; ++n) {
        SCoin& coin = mCoins[n - 1];
        coin = SCoin();
        coin.Model = GetStaticObject(qmxcore::FormatWide(mSetup.coinModel, n));
        // A coin placed on an earlier entry had its model hidden.
        if (coin.Model != nullptr)
            coin.Model->SetVisible(1);
        coin.HitMesh = GetTMesh(qmxcore::FormatWide(mSetup.coinMesh, n));
        SPlace& place = mPlaces[n - 1];
        place = SPlace();
        place.Model = GetStaticObject(qmxcore::FormatWide(mSetup.placeModel, n));
        if (mSetup.placeMirror != nullptr)
            place.Mirror = GetStaticObject(qmxcore::FormatWide(mSetup.placeMirror, n));
        // Places are hidden until filled, so their positions are noted here for measuring reach
        // and aiming flights.
        if (place.Model != nullptr)
            place.Position = place.Model->GetPosition3D();
    }
    ShowPlaces(0);
    mBubbles.clear();
    for (int n = 1; n <= mSetup.bubbles; ++n)
        mBubbles.push_back(GetPointObject<ParticleEngine::CParticleEffect>(
            qmxcore::FormatWide(L"A_puziri_effect_%.2d", n)));
}

// slot counts from 1 and is not checked, so it must lie between 1 and the number of items. A
// drifting item takes its position at binding as the centre of its drift.
void CPondLevel::BindItem(int slot, const std::wstring& model, const std::wstring& mesh,
                          int drifting) {
    SFloatingItem& item = mItems[static_cast<size_t>(slot - 1)];
    BindFloatingModel(item, GetStaticObject(model), GetTMesh(mesh));
    if (drifting != 0 && item.Model != nullptr) {
        item.Drifting = 1;
        item.DriftCentre = item.Model->GetPosition3D();
    }
}

void CPondLevel::ShowPlaces(int visible) {
    for (SPlace& place : mPlaces) {
        if (place.Model != nullptr)
            place.Model->SetVisible(visible);
        if (place.Mirror != nullptr)
            place.Mirror->SetVisible(visible);
    }
}

// Sends coins that are not yet placed to the free places in order: with places 0 and 1 used, the
// first such coin flies to place 2. A held coin is let go and flies from where it is.
void CPondLevel::Skip() {
    // A finished pond has run its completion: a skip now would run it again.
    if (mFinished != 0)
        return;
    mSkipping = 1;
    // Set before the flights end, so play stops at once and a second skip does nothing. The
    // completion action waits for UpdateLevel to see the coins arrive.
    mFinished = 1;
    mHeld = -1;
    int next = 0;
    for (SCoin& coin : mCoins) {
        if (coin.State == 2 || coin.State == 4)
            continue;
        while (next < kCoins && mPlaces[next].Used != 0)
            ++next;
        if (next == kCoins)
            break;
        mPlaces[next].Used = 1;
        coin.State = 4;
        coin.MoveTime = 0.0f;
        coin.MoveStart = coin.Model != nullptr ? coin.Model->GetPosition3D() : Vec3{};
        coin.MoveEnd = mPlaces[next].Position;
        if (coin.Model != nullptr)
            coin.Model->SetVisible(1);
    }
}

// Advances a falling or flying coin and leaves other states alone. At 0.05 s per frame MoveTime
// goes up by 0.2; on reaching 1 the coin is put exactly on its goal, then can be taken again after
// a fall or is hidden as placed after a flight.
void CPondLevel::UpdateCoin(SCoin& coin, float dt) {
    if (coin.State != 3 && coin.State != 4)
        return;
    coin.MoveTime += pond_level::kMoveRate * dt;
    if (coin.MoveTime < 1.0f) {
        if (coin.Model != nullptr)
            coin.Model->SetPosition3D(coin.MoveStart +
                                      (coin.MoveEnd - coin.MoveStart) * coin.MoveTime);
        return;
    }
    coin.MoveTime = 0.0f;
    if (coin.Model != nullptr)
        coin.Model->SetPosition3D(coin.MoveEnd);
    if (coin.State == 3) {
        coin.State = 1;
        return;
    }
    if (coin.Model != nullptr)
        coin.Model->SetVisible(0);
    coin.State = 2;
}

void CPondLevel::UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) {
    if (mRipple != nullptr)
        mRipple->Update(dt, nullptr);
    if (mSkipping != 0) {
        bool all = true;
        for (SCoin& coin : mCoins) {
            UpdateCoin(coin, dt);
            // UpdateCoin is called ahead of this test, so one unfinished coin does not hold up the
            // others.
            all = all && coin.State == 2;
        }
        if (all) {
            // Cleared before the action runs, so completion is started once.
            mSkipping = 0;
            RunAction(mSetup.completion, 0, nullptr, -1);
        }
    } else if (mFinished == 0 && cursor != nullptr) {
        PlayStep(dt, cursor);
    }
    CBaseLevel::UpdateLevel(dt, cursor);
}

// Physics moves in fixed steps, with the shared state carried from frame to frame. The items go
// through one step together before the next begins.
void CPondLevel::RunPhysics(float dt) {
    const int steps = TakeFloatingSteps(mShared, dt, mSetup.rules.step);
    for (int s = 0; s < steps; ++s)
        for (SFloatingItem& item : mItems)
            StepFloatingItem(item, mSetup.rules, mBoundaryPoints);
}

// pushLastToFirst reverses the order in which items are offered the pointer: three items are taken
// as 2, 1, 0. A nonzero result is the number in the push sound's name, and 0 means silence.
void CPondLevel::PushAll(const SPushPointer& pointer) {
    const int count = static_cast<int>(mPushOrder.size());
    for (int k = 0; k < count; ++k) {
        const int index = mSetup.pushLastToFirst ? count - 1 - k : k;
        const int sound = PushFloatingItem(mPushOrder, index, pointer, mShared, mSetup.rules);
        if (sound != 0)
            PlaySound(qmxcore::FormatWide(L"32_Otodvigaem_musor_%d", sound), 1.0f, 0.0f, 0);
    }
}

// Physics and pushing without the coins, for a pointer supplied by the caller. hover is cleared
// first so that afterwards it tells about this pass alone.
void CPondLevel::StepItems(float dt, const SPushPointer& pointer) {
    RunPhysics(dt);
    mShared.hover = 0;
    PushAll(pointer);
}

void CPondLevel::PlayStep(float dt, qmxgame::CMouseCursor* cursor) {
    RunPhysics(dt);
    for (SCoin& coin : mCoins)
        UpdateCoin(coin, dt);
    const Vec3 at = CursorPoint(cursor);
    const bool down = LeftButton(mGameCore, 1);
    if (mHeld >= 0) {
        SCoin& coin = mCoins[mHeld];
        if (coin.Model != nullptr)
            coin.Model->SetPosition3D(at - mGrabOffset);
        // Releasing the right button drops the coin. Its hit mesh was not moved while it was
        // carried, so that mesh still marks where it lay and gives the end of the fall.
        if (pond_level::RightReleased(mGameCore)) {
            PlaySound(L"32_Moneta_padaet", 1.0f, 0.0f, 1);
            coin.State = 3;
            coin.MoveTime = 0.0f;
            coin.MoveStart = coin.Model != nullptr ? coin.Model->GetPosition3D() : at;
            coin.MoveEnd = coin.HitMesh != nullptr ? coin.HitMesh->GetPosition3D() : coin.MoveStart;
            mHeld = -1;
        } else {
            TryPlaceHeldCoin(cursor, down);
        }
    }
    // Still carrying a coin, so the click must not push items, start ripples or take another coin.
    if (mHeld >= 0)
        return;
    mShared.hover = 0;
    SPushPointer pointer;
    pointer.present = true;
    pointer.point = at;
    pointer.down = down;
    pointer.up = LeftButton(mGameCore, 4);
    PushAll(pointer);
    if (down && mRippleArea != nullptr) {
        StartRipple(at);
        int restarted = 0;
        for (ParticleEngine::CParticleEffect* bubble : mBubbles) {
            // Bubbles out of reach do not count towards the limit, so a click restarts up to ten
            // that are near.
            if (restarted >= pond_level::kBubblesPerClick)
                break;
            if (bubble == nullptr ||
                LengthSq(bubble->GetPosition3D() - at) > pond_level::kBubbleReach)
                continue;
            bubble->Start(1);
            ++restarted;
        }
    }
    // A coin can be taken only when no floating item claims the pointer. mFinished is tested again
    // because placing the last coin may have ended the game earlier in this same call.
    if (mShared.hover == 0 && mShared.drag == 0 && mFinished == 0)
        TryTakeCoin(cursor, down);
}

// The ripple sits 40 units further along z than the click, and the moved point is the one that
// must lie on the ripple area: a click at z 100 is tested at 140.
void CPondLevel::StartRipple(const Vec3& at) {
    const Vec3 p = at + Vec3{0.0f, 0.0f, 40.0f};
    if (!PointOnMesh(mRippleArea, p) || mRipple == nullptr)
        return;
    mRipple->SetPosition3D(p);
    mRipple->Start(0);
}

// Looks for the first free place within reach of the pointer, not of the coin. PlaceReach is
// compared with a squared distance, so it has to be squared too. Without a click only the cursor
// changes.
void CPondLevel::TryPlaceHeldCoin(qmxgame::CMouseCursor* cursor, bool down) {
    SCoin& coin = mCoins[mHeld];
    const Vec3 at = CursorPoint(cursor);
    for (SPlace& place : mPlaces) {
        if (place.Used != 0 || LengthSq(place.Position - at) >= coin.PlaceReach)
            continue;
        cursor->SetCursor(L"cur_shesternya", 0);
        if (!down)
            return;
        coin.State = 2;
        if (place.Model != nullptr)
            place.Model->SetVisible(1);
        if (place.Mirror != nullptr)
            place.Mirror->SetVisible(1);
        if (coin.Model != nullptr)
            coin.Model->SetVisible(0);
        place.Used = 1;
        ++mPlaced;
        mHeld = -1;
        PlaySound(L"32_Vstavlyaem_monetu", 1.0f, 0.0f, 1);
        if (mPlaced == kCoins) {
            mFinished = 1;
            RunAction(mSetup.completion, 0, nullptr, -1);
        }
        return;
    }
}

// Runs at the end of PlayStep, so the click that picks a coin up cannot also place it in that
// frame. Where coins overlap, the lowest index is taken.
void CPondLevel::TryTakeCoin(qmxgame::CMouseCursor* cursor, bool down) {
    const Vec3 at = CursorPoint(cursor);
    for (int i = 0; i < kCoins; ++i) {
        SCoin& coin = mCoins[i];
        if (coin.State != 1 || !PointOnMesh(coin.HitMesh, at))
            continue;
        cursor->SetCursor(L"cur_vzat", 0);
        if (down) {
            coin.State = 5;
            mHeld = i;
            PlaySound(L"32_Berem_monetu", 1.0f, 0.0f, 1);
            // Keeps the coin where it is relative to the pointer; without a model the offset is
            // zero.
            mGrabOffset = at - (coin.Model != nullptr ? coin.Model->GetPosition3D() : at);
        }
        return;
    }
}

// Coins are drawn at two depths: moving or held ones just before the A_PuhLetaet_01 record, and
// lying ones just after the marker record, if the setup names one and the pond is unfinished.
void CPondLevel::RenderObject(SRenderObject& record) {
    if (SameName(record.NameModel, L"A_PuhLetaet_01")) {
        if (mRipple != nullptr)
            mRipple->Render();
        for (SCoin& coin : mCoins)
            if ((coin.State == 3 || coin.State == 4 || coin.State == 5) && coin.Model != nullptr)
                coin.Model->Render();
    }
    CBaseLevel::RenderObject(record);
    if (mSetup.lyingCoinsMarker != nullptr && mFinished == 0 &&
        SameName(record.NameModel, mSetup.lyingCoinsMarker))
        for (SCoin& coin : mCoins)
            if (coin.State == 1 && coin.Model != nullptr)
                coin.Model->Render();
}
