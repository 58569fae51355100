/*
 * Runs a puzzle in which ropes must be pulled down in a fixed order. Each update goes through
 * Step, which finishes a moving rope first, then either reads the pointer or raises the ropes
 * after a mistake. Pulling, rising and skipping share the single mProgress, so only one of these
 * motions may run at a time and each leaves it at zero. A win is announced once the last right
 * rope is fully down, or when a skip has lowered them all.
 */
#include "Levels/Level_5.h"

#include "Levels/PuzzleCommon.h"
#include "Player/SUserInfo.h"
#include "qmxcore/Format.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"

using qmxmath::Vec3;

CLevel_5::CLevel_5(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_5::~CLevel_5() {
    Release();
}

int CLevel_5::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (SameName(name, L"a_back_start")) {
        mProgress = 0.0f;
        mLast = -1;
        mCounter = -1;
        mSkip = 0;
        mActive = 0;
        mRight = 0;
        mRising = 0;
        mRopeMoving = 0;
        mPullSoundPending = 0;
        mRiseSoundPending = 0;
        for (int n = 0; n < kRopes; ++n)
            mOrder[n] = kOrder[n];
        // A saved state can make the puzzle playable at once on entry; otherwise it waits for
        // a_start_mgverevka_b5.
        if (CurrentUser.LogicSaveInfo.GetSimpleState(L"find", L"open_game_mgverevka_b5fake") == 1)
            mActive = 1;
        Bind();
        SetCustomRender(L"O_Verevka1_01", 1);
    } else if (SameName(name, L"a_skip")) {
        mSkip = 1;
        mPullSoundPending = 1;
        mActive = 0;
        // The ropes still up go down in 0.5 s whatever motion the skip cut short.
        mProgress = 0.0f;
    } else if (SameName(name, L"a_start_mgverevka_b5")) {
        mActive = 1;
    }
    return 1;
}

void CLevel_5::Bind() {
    for (int n = 0; n < kRopes; ++n) {
        SRope& rope = mRopes[n];
        mNameBuffer = qmxcore::FormatWide(L"O_Verevka1_%.2d", n + 1);
        rope.model = GetStaticObject(mNameBuffer);
        rope.mesh = GetTMesh(qmxcore::FormatWide(L"TM_Verevka_%.2d", n + 1));
        // Hung up again on every entry: a rope bound before goes back where it was first.
        if (rope.model != nullptr) {
            // This must come before up is read: a rope still hanging low would otherwise take that
            // height as its new top and next drop kDrop below it.
            if (rope.pulled != 0 || rope.moving != 0 || rope.up != rope.down)
                rope.model->SetPosition3D(rope.up);
            rope.up = rope.model->GetPosition3D();
            rope.down = rope.up - Vec3{0.0f, 0.0f, kDrop};
        }
        rope.pulled = 0;
        rope.moving = 0;
        rope.glow = 0.0f;
    }
}

void CLevel_5::UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) {
    // The puzzle stands still without a cursor, since StepHover uses the pointer unchecked.
    if (cursor != nullptr)
        Step(dt, cursor);
    UpdateFixedStep(dt);
    CBaseLevel::UpdateLevel(dt, cursor);
}

void CLevel_5::UpdateFixedStep(float dt) {
    mFixedStepTime += dt;
    while (mFixedStepTime >= 0.01f)
        mFixedStepTime -= 0.01f;
}

void CLevel_5::Place(SRope& rope, const Vec3& from, const Vec3& to, float t) {
    if (rope.model != nullptr)
        rope.model->SetPosition3D(from + (to - from) * t);
}

void CLevel_5::Step(float dt, qmxgame::CMouseCursor* cursor) {
    // Runs before the mActive test because a_skip has already cleared mActive.
    if (mSkip == 1)
        StepSkip(dt);
    if (mActive == 0)
        return;
    StepPull(dt);
    // mActive is tested again because StepPull hands it to FinishMiniGame when the last rope
    // lands.
    if (mRopeMoving == 1 || mActive == 0)
        return;
    if (mRising == 0)
        StepHover(dt, cursor);
    else
        StepRise(dt);
}

void CLevel_5::StepSkip(float dt) {
    if (mPullSoundPending == 1) {
        PlaySound(L"05_Tyanem_verevku_vniz", 1.0f, 0.0f, 1);
        PlaySound(L"05_Verevka_ostalas", 1.0f, 0.0f, 1);
        mPullSoundPending = 0;
    }
    mActive = 0;
    // Only ropes not yet pulled travel here; the others are set to the bottom when the motion
    // ends.
    for (SRope& rope : mRopes)
        if (rope.pulled == 0)
            Place(rope, rope.up, rope.down, mProgress);
    mProgress += kSkipSpeed * dt;
    if (mProgress >= 1.0f) {
        // Every rope ends down, a pull the skip cut short included.
        for (SRope& rope : mRopes)
            Place(rope, rope.down, rope.down, 1.0f);
        mProgress = 0.0f;
        mSkip = 0;
        RunAction(L"a_win_mgverevka_b5", 0, nullptr, -1);
    }
}

void CLevel_5::StepPull(float dt) {
    for (SRope& rope : mRopes) {
        if (rope.moving == 0)
            continue;
        Place(rope, rope.up, rope.down, mProgress);
        mProgress += kPullSpeed * dt;
        if (mProgress >= 1.0f) {
            rope.moving = 0;
            mProgress = 0.0f;
            Place(rope, rope.down, rope.down, 1.0f);
            mRopeMoving = 0;
            // mCounter is the index of the last right pull and goes back to -1 on a wrong one, so
            // reaching kRopes - 1 means the whole order was followed.
            if (mCounter == kRopes - 1) {
                FinishMiniGame(*this, mActive, L"a_win_mgverevka_b5", L"");
                return;
            }
        }
    }
}

void CLevel_5::StepHover(float dt, qmxgame::CMouseCursor* cursor) {
    // After a mistake, or before the first right pull, no rope counts as pulled, which makes them
    // all clickable again.
    if (mRight == 0)
        for (SRope& rope : mRopes) {
            rope.pulled = 0;
            rope.moving = 0;
        }
    const Vec3 point = CursorPoint(cursor);
    for (int n = 0; n < kRopes; ++n) {
        SRope& rope = mRopes[n];
        if (!rope.IsComplete())
            continue;
        if (rope.moving != 0 || !PointOnMesh(rope.mesh, point)) {
            if (rope.glow > 0.0f)
                rope.glow -= 5.0f * dt;
            continue;
        }
        if (rope.glow < 2.0f)
            rope.glow += 3.0f * dt;
        if (rope.pulled == 0)
            cursor->SetCursor(L"cur_click", 0);
        if (LeftButton(mGameCore, 4) && rope.pulled == 0 && rope.moving == 0) {
            mLast = n + 1;
            ++mCounter;
            rope.glow = 0.0f;
            rope.pulled = 1;
            rope.moving = 1;
            mRopeMoving = 1;
            PlaySound(L"05_Tyanem_verevku_vniz", 1.0f, 0.0f, 1);
            mPullSoundPending = 1;
        }
        // mOrder holds rope numbers from 1, as mLast does. If it began 2, 4, pulling rope 2 gives
        // mCounter 0 and a match; pulling rope 1 next gives mCounter 1, compares 1 with 4 and
        // fails.
        if (mCounter >= 0 && mCounter < kRopes && mLast == mOrder[mCounter]) {
            mRight = 1;
            mRising = 0;
            if (mPullSoundPending == 1) {
                PlaySound(L"05_Verevka_ostalas", 1.0f, 0.0f, 1);
                mPullSoundPending = 0;
            }
        } else {
            mRight = 0;
            // With mLast at -1 the pointer is merely resting on a rope and nothing has to rise.
            // After a wrong pull mRising is set at once, but Step holds the rise back until that
            // rope has finished going down.
            if (mLast != -1) {
                mRising = 1;
                mRiseSoundPending = 1;
            }
            mLast = -1;
            mCounter = -1;
            rope.pulled = 0;
        }
    }
}

void CLevel_5::StepRise(float dt) {
    // Ropes already at the top are left out; without the test they would jump to the bottom and
    // rise with the rest.
    for (SRope& rope : mRopes)
        if (rope.model != nullptr && rope.model->GetPosition3D() != rope.up)
            Place(rope, rope.down, rope.up, mProgress);
    if (mRiseSoundPending == 1) {
        PlaySound(L"05_Verevki_podnyalis", 1.0f, 0.0f, 1);
        mRiseSoundPending = 0;
    }
    mProgress += kPullSpeed * dt;
    if (mProgress >= 1.0f) {
        for (SRope& rope : mRopes)
            Place(rope, rope.up, rope.up, 1.0f);
        mRising = 0;
        mProgress = 0.0f;
    }
}
