/*
 * Runs a lock whose buttons must be pressed in the order held in mOrder. Each frame Step finds the
 * button under the cursor, Press records it, and Judge compares it with the expected one. A wrong
 * press blocks input for kDelay and then releases the buttons; the last right one ends play and,
 * after the same delay, runs the win action. The skip, win and reset delays share mTimer, so each
 * sets it back to zero when it ends.
 */
#include "Regions/Region_30_2.h"

#include "Levels/PuzzleCommon.h"
#include "Player/SUserInfo.h"
#include "qmxcore/Format.h"
#include "qmxgame/MouseCursor.h"

CRegion_30_2::CRegion_30_2(qmxgame::CGameCore* gameCore) : CBaseRegion(gameCore) {}

CRegion_30_2::~CRegion_30_2() {
    Release();
}

int CRegion_30_2::OnAction(const std::wstring& name, int type) {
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
        for (int n = 0; n < kButtons; ++n)
            mOrder[n] = kOrder[n];
        // Press increments before Judge looks, so the first press is compared with mOrder[0].
        mCounter = -1;
        Bind();
        // One record stands for the whole set: RenderObject draws all the buttons when it meets
        // this name.
        SetCustomRender(L"S_Knopka_01", 1);
        const SLogicSaveInfo& store = CurrentUser.LogicSaveInfo;
        const int note = store.GetSimpleState(L"find", L"test_zapiska_mg_b30");
        const int solved = store.GetSimpleState(L"find", L"test_dont_win_game_b30r2");
        // Without mNote no press can count as right, since Judge requires it.
        if (note == 1 && solved == 1)
            mNote = 1;
        if (note == 1 && solved == 3)
            mActive = 0;
    } else if (SameName(name, L"a_run_minigame_b30_reg2")) {
        mActive = 1;
    } else if (SameName(name, L"a_skip_buttons_b30_reg2")) {
        mSkip = 1;
        mActive = 0;
    }
    return 1;
}

void CRegion_30_2::Bind() {
    for (int n = 0; n < kButtons; ++n) {
        const int k = n + 1;
        SButton& button = mButtons[n];
        button.pressedModel = GetStaticObject(qmxcore::FormatWide(L"S_KnopkaPush_%.2d", k));
        button.model = GetStaticObject(qmxcore::FormatWide(L"S_Knopka_%.2d", k));
        button.hoverModel = GetStaticObject(qmxcore::FormatWide(L"S_SelKnopka_%.2d", k));
        // Mesh names carry no leading zero: button 1 is S_Knopka_01 but T_Knopka1.
        button.mesh = GetTMesh(qmxcore::FormatWide(L"T_Knopka%d", k));
        button.pressed = 0;
        button.hover = 0;
    }
}

void CRegion_30_2::UpdateRegion(float dt, qmxgame::CMouseCursor* cursor) {
    Step(dt, cursor);
    CBaseRegion::UpdateRegion(dt, cursor);
}

void CRegion_30_2::Step(float dt, qmxgame::CMouseCursor* cursor) {
    if (mSkip == 1 && mNote == 1) {
        mActive = 0;
        for (SButton& button : mButtons)
            button.pressed = 1;
        mTimer += dt;
        if (mTimer > kDelay) {
            mTimer = 0.0f;
            mSkip = 0;
            RunAction(L"a_win_game_b30r2", 0, nullptr, -1);
        }
    }
    if (mActive == 0) {
        if (mWon == 1) {
            mTimer += dt;
            if (mTimer > kDelay) {
                mTimer = 0.0f;
                mWon = 0;
                RunAction(L"a_win_game_b30r2", 0, nullptr, -1);
            }
        }
        return;
    }
    const qmxmath::Vec3 point = CursorPoint(cursor);
    if (mResetPending == 0) {
        // No right sequence is under way, so the buttons come up. After a wrong press this waits
        // until the pending reset has ended, which keeps the wrong button down during the delay.
        if (mRight == 0)
            for (SButton& button : mButtons)
                button.pressed = 0;
        for (int n = 0; n < kButtons; ++n) {
            SButton& button = mButtons[n];
            if (!button.IsComplete())
                continue;
            if (cursor == nullptr || !PointOnMesh(button.mesh, point)) {
                button.hover = 0;
                continue;
            }
            if (button.pressed != 0)
                continue;
            button.hover = 1;
            cursor->SetCursor(L"cur_click", 0);
            if (LeftButton(mGameCore, 1))
                Press(n);
        }
    }
    Judge();
    if (mResetPending == 1) {
        mTimer += dt;
        if (mTimer > kDelay) {
            mTimer = 0.0f;
            mResetPending = 0;
            PlaySound(L"30_Knopki_sbrosilis", 1.0f, 0.0f, 1);
        }
    }
}

void CRegion_30_2::Press(int index) {
    mButtons[index].pressed = 1;
    ++mCounter;
    // Stored from 1, as mOrder is: the button at index 2 is compared as 3.
    mLast = index + 1;
    PlaySound(L"30_Nazhimaem_na_knopku", 1.0f, 0.0f, 1);
    if (mNote == 0)
        RunAction(L"a_nugen_kod_b30r2", 0, nullptr, -1);
}

void CRegion_30_2::Judge() {
    // Runs every frame, not only after a press. Between right presses mLast and mCounter are
    // unchanged, so the same match holds and mRight stays 1.
    if (mNote == 1 && mCounter >= 0 && mCounter < kButtons && mLast == mOrder[mCounter]) {
        mRight = 1;
        mResetPending = 0;
        if (mCounter == kButtons - 1) {
            mActive = 0;
            mWon = 1;
        }
        return;
    }
    mRight = 0;
    // Clearing mLast below makes one wrong press start one reset; later frames find -1 and leave
    // mResetPending alone.
    if (mLast != -1)
        mResetPending = 1;
    mLast = -1;
    mCounter = -1;
}
