/*
 * Runs a keyboard puzzle in which the keys must be played in the order held in mOrder. Each frame
 * goes through Step, which picks one phase: the skip playback, the wait before the win, or play,
 * where StepKeys takes the click and Judge then compares it with the tune. OnAction switches
 * between them and needs a_back_start first, as that binds the keys and copies the order. All
 * timed phases count in the one mTimer.
 */
#include "Regions/Region_45_1.h"

#include <algorithm>

#include "Levels/PuzzleCommon.h"
#include "Player/SUserInfo.h"
#include "qmxcore/Format.h"
#include "qmxgame/MouseCursor.h"

CRegion_45_1::CRegion_45_1(qmxgame::CGameCore* gameCore) : CBaseRegion(gameCore) {}

CRegion_45_1::~CRegion_45_1() {
    Release();
}

int CRegion_45_1::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (SameName(name, L"a_back_start")) {
        mTimer = 0.0f;
        mActive = 1;
        mSkip = 0;
        mWon = 0;
        mRight = 0;
        mLast = -1;
        mResetPending = 0;
        mNote = 0;
        for (int n = 0; n < kKeys; ++n)
            mOrder[n] = kOrder[n];
        mCounter = -1;
        Bind();
        SetCustomRender(L"S_BlackStat", 1);
        const SLogicSaveInfo& store = CurrentUser.LogicSaveInfo;
        // Judge accepts keys only while mNote is 1, which here takes both states at 1. With the
        // note at 1 and the other state at 3, the puzzle starts switched off.
        const int note = store.GetSimpleState(L"find", L"test_zapiska_mg_b45");
        const int solved = store.GetSimpleState(L"find", L"test_dont_win_game_b45r1");
        if (note == 1 && solved == 1)
            mNote = 1;
        if (note == 1 && solved == 3)
            mActive = 0;
    } else if (SameName(name, L"a_run_minigame_b45_reg1")) {
        mActive = 1;
    } else if (SameName(name, L"a_skip_buttons_b45_reg1")) {
        mSkip = 1;
        mActive = 0;
        mTimer = 0.0f;
    }
    // Any action past the type test rearms the sounds, so a skip begins with all of them still to
    // play.
    for (int& flag : mStepSound)
        flag = 1;
    return 1;
}

// Model numbers run two ahead of the mesh and sound numbers: for n = 0 the key gets S_Klavisha_03,
// T_Klavisha_01 and 45_Nazhimaem_klavishu_1.
void CRegion_45_1::Bind() {
    for (int n = 0; n < kKeys; ++n) {
        const int k = n + 1;
        SKey& key = mKeys[n];
        key.model = GetStaticObject(qmxcore::FormatWide(L"S_Klavisha_%.2d", k + 2));
        key.mesh = GetTMesh(qmxcore::FormatWide(L"T_Klavisha_%.2d", k));
        key.sound = L"45_Nazhimaem_klavishu_" + std::to_wstring(k);
        key.pressed = 0;
    }
}

void CRegion_45_1::UpdateRegion(float dt, qmxgame::CMouseCursor* cursor) {
    Step(dt, cursor);
    CBaseRegion::UpdateRegion(dt, cursor);
}

void CRegion_45_1::Step(float dt, qmxgame::CMouseCursor* cursor) {
    if (mSkip == 1 && mNote == 1) {
        StepSkip(dt);
        return;
    }
    // Solved: the last key stays down until the win, 0.3 s after it was played.
    if (mWon == 1) {
        mTimer += dt;
        if (mTimer > kWinDelay) {
            mTimer = 0.0f;
            mWon = 0;
            mActive = 0;
            RunAction(L"a_win_game_b45r1", 0, nullptr, -1);
        }
        return;
    }
    if (mActive == 0)
        return;
    // During the freeze no click is taken and the wrong key stays down; the first StepKeys
    // afterwards lifts it, because mRight is 0.
    if (mResetPending == 0)
        StepKeys(dt, cursor);
    Judge();
    if (mResetPending == 1) {
        mTimer += dt;
        if (mTimer > kResetDelay) {
            mTimer = 0.0f;
            mResetPending = 0;
        }
    }
}

// With seven keys, halfway through kSkipLength gives 3.5, cut to step 3, the fourth key of the
// tune. The cap on the step matters in the last frame, where mTimer may pass kSkipLength and would
// index beyond mOrder.
void CRegion_45_1::StepSkip(float dt) {
    mActive = 0;
    mTimer += dt;
    // The tune's keys go down one after another, each released as the next goes down.
    const int step = std::min(kKeys - 1, static_cast<int>(mTimer * kKeys / kSkipLength));
    for (int n = 0; n < kKeys; ++n)
        mKeys[n].pressed = n + 1 == mOrder[step] ? 1 : 0;
    for (int i = 0; i < kKeys - 1; ++i) {
        if (mStepSound[i] == 1 && mTimer > kSkipStep * static_cast<float>(i)) {
            mStepSound[i] = 0;
            PlaySound(mKeys[i].sound, 1.0f, 0.0f, 1);
        }
    }
    if (mTimer > kSkipLength) {
        mTimer = 0.0f;
        mSkip = 0;
        mNote = 0;
        RunAction(L"a_win_game_b45r1", 0, nullptr, -1);
    }
}

void CRegion_45_1::StepKeys(float dt, qmxgame::CMouseCursor* cursor) {
    if (mRight == 0)
        for (SKey& key : mKeys)
            key.pressed = 0;
    const qmxmath::Vec3 point = CursorPoint(cursor);
    for (int n = 0; n < kKeys; ++n) {
        SKey& key = mKeys[n];
        if (cursor == nullptr || !key.IsComplete() || key.pressed != 0 ||
            !PointOnMesh(key.mesh, point))
            continue;
        cursor->SetCursor(L"cur_click", 0);
        if (!LeftButton(mGameCore, 1))
            continue;
        key.pressed = 1;
        ++mCounter;
        mLast = n + 1;
        PlaySound(key.sound, 1.0f, 0.0f, 1);
        if (mNote == 0)
            RunAction(L"B45_R1_put_text", 0, nullptr, -1);
    }
    for (SKey& key : mKeys) {
        if (key.pressed == 0)
            continue;
        mTimer += dt;
        if (mTimer > kSpringBack) {
            key.pressed = 0;
            mTimer = 0.0f;
        }
    }
}

// Runs in every frame of play, not just after a click: with no new key, mLast and mCounter still
// match and the progress stands, even once the key has sprung back. A wrong key, or any key while
// mNote is 0, puts both back to -1 and the tune starts over.
void CRegion_45_1::Judge() {
    if (mNote == 1 && mCounter >= 0 && mCounter < kKeys && mLast == mOrder[mCounter]) {
        mRight = 1;
        mResetPending = 0;
        if (mCounter == kKeys - 1)
            mWon = 1;
        return;
    }
    mRight = 0;
    // The freeze counts from the wrong key, whatever the spring-back had counted.
    if (mLast != -1) {
        // mLast is cleared below, so later frames of the freeze skip this and the timer runs on.
        mResetPending = 1;
        mTimer = 0.0f;
    }
    mLast = -1;
    mCounter = -1;
}
