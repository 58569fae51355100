/*
 * Takes a code on a keypad of ten digits, Enter and Back, and checks it against kCode.
 * UpdateRegion passes input on only while the buttons are active and no error blink is running;
 * Input then turns presses into changes of mTyped and mCount, or into CheckCode. mCount is both
 * the number of digits typed and the next free window. The a_back_start action must bind the
 * models before the buttons are switched on.
 */
#include "Regions/Region_55_2.h"

#include <cmath>
#include <numbers>

#include "Levels/PuzzleCommon.h"
#include "qmxcore/Format.h"
#include "qmxcore/InputSystem.h"
#include "qmxgame/GameCore.h"

CRegion_55_2::CRegion_55_2(qmxgame::CGameCore* gameCore) : CBaseRegion(gameCore) {}

CRegion_55_2::~CRegion_55_2() {
    Release();
}

int CRegion_55_2::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (SameName(name, L"a_back_start")) {
        CButton::SetGameCore(mGameCore);
        Bind();
        mBlink = 0.0f;
        mCount = 0;
        mButtonsActive = 0;
        mCodeKnown = 0;
    } else if (SameName(name, L"a_reset_counter_b55r2")) {
        mButtonsActive = 1;
        ClearEntry();
        SetCustomRender(L"S_B55TenjKnopki_01", 1);
        qmxcore::CInputSystem* input = mGameCore != nullptr ? mGameCore->GetInputSystem() : nullptr;
        if (input != nullptr)
            input->ClearAllState();
    } else if (SameName(name, L"a_start_mg_b55r2")) {
        mCodeKnown = 1;
    } else if (SameName(name, L"a_activate_buttons")) {
        mButtonsActive = 1;
    } else if (SameName(name, L"a_skip") || SameName(name, L"a_b55r2_mg_completed")) {
        mButtonsActive = 0;
        mCodeKnown = 0;
    }
    return 1;
}

// Digit 0 is not numbered 0 in the asset names: its display model ends in 10, as in
// S_B55Cifra1_10, and its button is 11, because button 10 is Back and 12 is Enter.
void CRegion_55_2::Bind() {
    for (int w = 0; w < kWindows; ++w)
        for (int d = 0; d < 10; ++d)
            mDigits[w][d] =
                GetStaticObject(qmxcore::FormatWide(L"S_B55Cifra%d_%.2d", w + 1, d == 0 ? 10 : d));
    for (int d = 0; d < 10; ++d) {
        const int number = d == 0 ? 11 : d;
        mDigitButtons[d].SetModel(
            GetStaticObject(qmxcore::FormatWide(L"S_B55Knopka_%.2d", number)));
        mDigitButtons[d].SetHitMesh(GetTMesh(qmxcore::FormatWide(L"TM_B55Kn_%.2d", number)));
    }
    mBack.SetModel(GetStaticObject(L"S_B55Knopka_10"));
    mBack.SetHitMesh(GetTMesh(L"TM_B55Kn_10"));
    mEnter.SetModel(GetStaticObject(L"S_B55Knopka_12"));
    mEnter.SetHitMesh(GetTMesh(L"TM_B55Kn_12"));
}

void CRegion_55_2::ClearEntry() {
    mCount = 0;
    for (int& digit : mTyped)
        digit = -1;
}

// A digit typed when the last window is already full starts a new entry: the windows are emptied
// and it lands in window 0.
void CRegion_55_2::TypeDigit(int digit) {
    if (mCount >= kWindows)
        ClearEntry();
    mTyped[mCount] = digit;
    ++mCount;
}

// mCount is not tested: unfilled windows hold -1 after ClearEntry, so a short entry fails against
// a code of digits.
void CRegion_55_2::CheckCode() {
    bool right = true;
    for (int n = 0; n < kWindows; ++n)
        right = right && mTyped[n] == kCode[n];
    if (right) {
        RunAction(L"a_b55r2_mg_completed", 0, nullptr, -1);
        return;
    }
    PlaySound(L"55_Nabrana_kombinatciya_0", 1.0f, 0.0f, 1);
    ClearEntry();
    // Any value above zero starts the blink, as zero means that none is running.
    mBlink = 0.001f;
}

// The sine has a period of half a second, so the eights show for a quarter and hide for a quarter:
// at 0.1 it is positive, at 0.3 negative.
bool CRegion_55_2::BlinkShowsEights() const {
    return std::sin(4.0f * std::numbers::pi_v<float> * mBlink) > 0.0f;
}

void CRegion_55_2::UpdateRegion(float dt, qmxgame::CMouseCursor* cursor) {
    if (mButtonsActive == 1) {
        if (mBlink > 0.0f) {
            mBlink += dt;
            if (mBlink > kBlinkLength)
                mBlink = 0.0f;
        } else {
            Input(dt, cursor);
        }
    }
    CBaseRegion::UpdateRegion(dt, cursor);
}

// At most one press is handled per frame: a digit or Enter returns at once, leaving the buttons
// after it without an update until a later frame.
void CRegion_55_2::Input(float dt, qmxgame::CMouseCursor* cursor) {
    CButton::ResetHover();
    for (int d = 0; d < 10; ++d) {
        CCustomButton& button = mDigitButtons[d];
        button.Update(dt, cursor);
        if (button.IsPressed()) {
            PlaySound(L"55_Nazhimaem_knopku", 1.0f, 0.0f, 1);
            if (mCodeKnown == 0)
                RunAction(L"a_show_text_no_kod_b55", 0, nullptr, -1);
            TypeDigit(d);
            return;
        }
        if (button.IsClicked())
            PlaySound(L"55_Otpuskaem_knopku", 1.0f, 0.0f, 1);
    }
    mEnter.Update(dt, cursor);
    if (mEnter.IsPressed()) {
        PlaySound(L"55_Nazhimaem_knopku", 1.0f, 0.0f, 1);
        // While the code is not known, even the right digits cannot win; the entry is just
        // cleared.
        if (mCodeKnown == 1) {
            CheckCode();
        } else {
            RunAction(L"a_show_text_no_kod_b55", 0, nullptr, -1);
            PlaySound(L"55_Nazhimaem_knopku", 1.0f, 0.0f, 1);
            ClearEntry();
        }
        return;
    }
    if (mEnter.IsClicked())
        PlaySound(L"55_Otpuskaem_knopku", 1.0f, 0.0f, 1);
    mBack.Update(dt, cursor);
    if (mBack.IsPressed()) {
        PlaySound(L"55_Nazhimaem_knopku", 1.0f, 0.0f, 1);
        if (mCount > 0) {
            --mCount;
            mTyped[mCount] = -1;
        }
    }
    if (mBack.IsClicked())
        PlaySound(L"55_Otpuskaem_knopku", 1.0f, 0.0f, 1);
}
