/*
 * Runs the diary as an open book, where each spread shows one note form loaded from the user's
 * list of pages. Open starts the fade and loads the stored spread, UpdateFade carries the opening
 * and closing fades, and Update handles input and page turns only while mState is 0. Close sets
 * mState to -3, which the next Update turns into the closing state -1. LoadSpread is the one place
 * that replaces the note during reading, and it writes the position back to CurrentUser.
 */
#include "Interface/Dnevnik.h"

#include <algorithm>
#include <initializer_list>

#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Interface/WindowFade.h"
#include "ParticleEngine/ParticleEffect.h"
#include "Player/SUserInfo.h"
#include "qmxcore/InputSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"
#include "qmxsound/SoundSystem.h"

CDnevnik* Dnevnik = nullptr;

namespace {
constexpr int kClickedBit = 0x10;
constexpr int kHintClosedBit = 0x80;
}  // namespace

CDnevnik::CDnevnik(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent) {}

CDnevnik::~CDnevnik() {
    // The note is created without a parent form, so this class has to delete it itself.
    DeleteNote();
    delete mBackArea;
    delete mBackModel;
    delete mCandles;
}

int CDnevnik::LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                           int extra) {
    mState = 0;
    mFade = 0.0f;
    const int result = CGUIForm::LoadProperty(element, modelFile, flags, extra);
    mBClose = GetChild(L"BClose");
    mBFon = GetChild(L"BFon");
    mBFon2 = GetChild(L"BFon2");
    mMebelClose = GetChild(L"S_mebelButtonClose");
    mLPageLeft = GetChild(L"LPageLeft");
    mLPageRight = GetChild(L"LPageRight");
    mBLeft = GetChild(L"BLeft");
    mBRight = GetChild(L"BRight");
    // LoadProperty may run again, so the old object goes first. This and the two objects below are
    // optional: a failed load leaves null, which their users test for.
    delete mBackArea;
    mBackArea = new qmxgame::CTriangleObject3D(mGameCore);
    if (mBackArea->LoadModel(L"V_dnevnik.QMXT", L"TPO_dnevnikBack", flags | 8, 0) == 0) {
        delete mBackArea;
        mBackArea = nullptr;
    }
    delete mBackModel;
    mBackModel = new qmxgame::CStaticObject3D(mGameCore);
    if (mBackModel->LoadModel(L"V_dnevnik.QMXM", L"PO_dnevnikBack", flags, 0) == 0) {
        delete mBackModel;
        mBackModel = nullptr;
    }
    delete mCandles;
    mCandles = new ParticleEngine::CParticleEffect(mGameCore);
    if (mCandles->LoadEffect(L"Data\\Particles\\V_dnevnikSvechi", 0, nullptr, 11) == 0) {
        delete mCandles;
        mCandles = nullptr;
    }
    return result;
}

void CDnevnik::DeleteNote() {
    delete mNote;
    mNote = nullptr;
}

// Takes the position and number of notes from CurrentUser. The count is a snapshot: pages added
// while the diary is open do not count until the next Open.
void CDnevnik::Open(CBaseEpisod* episod) {
    mFade = 0.0f;
    mEpisod = episod;
    mState = 1;
    mPageFade = 1.0f;
    mDirection = 0;
    mSpread = CurrentUser.DiaryPosition;
    mNoteCount = int(CurrentUser.DiaryPages.size());
    LoadSpread();
    // A zero step lets the fade set its first alpha before anything is drawn; the result is not
    // needed here.
    UpdateFade(0.0f);
}

void CDnevnik::Close() {
    if (mGameCore != nullptr && mGameCore->GetSoundSystem() != nullptr) {
        mGameCore->GetSoundSystem()->Play(L"I_Zakrytie_dnevnika", 0.0f, 1);
    }
    // Only a request: Update turns it into -1 on its next call and sets the fade to full there, so
    // the closing starts from a fully shown book.
    mState = -3;
}

void CDnevnik::LoadSpread() {
    // Both buttons are switched on first because the last spread may have disabled one; the ends
    // are then disabled again below.
    for (qmxgame::CGUIBaseObject* button : {mBLeft, mBRight}) {
        if (button != nullptr) {
            button->SetEnable(1);
        }
    }
    // Within the notes; an empty diary opens on its first spread whatever was stored.
    if (mSpread < 1 || mNoteCount <= 0) {
        mSpread = 1;
    } else if (mNoteCount < mSpread) {
        mSpread = mNoteCount;
    }
    if (mLPageLeft != nullptr) {
        // Two page numbers per spread: spread 1 shows 1 and 2, spread 3 shows 5 and 6.
        mLPageLeft->SetText(std::to_wstring(2 * mSpread - 1));
    }
    if (mLPageRight != nullptr) {
        mLPageRight->SetText(std::to_wstring(2 * mSpread));
    }
    if (mSpread <= 1 && mBLeft != nullptr) {
        mBLeft->SetEnable(0);
    }
    // With one note or none both buttons end up disabled, as the spread is then the first and the
    // last.
    if (mSpread >= mNoteCount && mBRight != nullptr) {
        mBRight->SetEnable(0);
    }
    // Stored after the limits are applied, so a saved position of 7 with 4 notes is corrected to
    // 4.
    CurrentUser.DiaryPosition = mSpread;
    DeleteNote();
    // The second test looks at the list itself, since mNoteCount was taken in Open and the list
    // may be shorter by now. Spread 1 uses entry 0.
    if (mNoteCount > 0 && mSpread - 1 < int(CurrentUser.DiaryPages.size())) {
        mNote = new qmxgame::CGUIForm(mGameCore, nullptr);
        const std::wstring path =
            L"Data\\Interface\\Note\\" + CurrentUser.DiaryPages[mSpread - 1] + L".xml";
        // Here a negative result means failure, unlike the model loads above, where it is 0. The
        // spread then stays without a note.
        if (mNote->Load(path.c_str(), 3, 0) < 0) {
            DeleteNote();
        }
    }
}

// Advances the fade and returns 1 in the step that completes an opening or closing, otherwise 0.
// At the end of a closing it also unloads the form, which deletes the note; the next Open loads it
// again.
int CDnevnik::UpdateFade(float dt) {
    const EWindowFadeStep step = StepWindowFade(mFade, mState, dt);
    if (step != EWindowFadeStep::Resting)
        ApplyFade();
    if (step == EWindowFadeStep::Closed)
        UnLoad(2);
    if (step == EWindowFadeStep::Opened || step == EWindowFadeStep::Closed)
        return 1;
    if (mCandles != nullptr) {
        mCandles->Update(dt, nullptr);
    }
    return 0;
}

void CDnevnik::ApplyFade() {
    // The book shows in the first half of the opening and goes in the first half of the
    // closing; the state changes at the fade's end.
    float c = mFade;
    if (mState >= 1) {
        // Opening: a fade of 0.25 gives alpha 0.5, and from 0.5 on the clamp holds it at 1.
        // Closing runs from 1 down: 0.75 gives 0.5, and from 0.5 on it is 0.
        c = 2.0f * mFade;
    } else if (mState <= -1) {
        c = (mFade - 0.5f) * 2.0f;
    }
    c = std::clamp(c, 0.0f, 1.0f);
    for (qmxgame::CBaseObject* object : std::initializer_list<qmxgame::CBaseObject*>{
             mBClose, mBFon, mBFon2, mMebelClose, mLPageLeft, mLPageRight, mBRight, mBLeft, mNote,
             mCandles}) {
        if (object != nullptr) {
            object->SetAlpha(c);
        }
    }
}

void CDnevnik::ApplyPageAlpha() {
    const float alpha = std::clamp(mPageFade, 0.0f, 1.0f);
    for (qmxgame::CBaseObject* object :
         std::initializer_list<qmxgame::CBaseObject*>{mLPageLeft, mLPageRight, mNote}) {
        if (object != nullptr) {
            object->SetAlpha(alpha);
        }
    }
}

int CDnevnik::Update(float dt, qmxgame::CMouseCursor* cursor) {
    // Second half of Close. From here on Update returns at the test below, and the closing depends
    // on calls to UpdateFade.
    if (mState == -3) {
        mState = -1;
        mFade = 1.0f;
        return 1;
    }
    if (mState != 0) {
        return 0;
    }
    // At rest this call mainly keeps the candles moving.
    UpdateFade(dt);
    bool hintOpen = false;
    if (HintMenu != nullptr) {
        const int result = HintMenu->Update(dt, cursor);
        if ((result & kHintClosedBit) != 0 && HintMenu->GetCheck() != 0) {
            CurrentUser.CasualHints = 0;
        }
        // Read after the hint's own update, so a hint that has just closed no longer blocks the
        // buttons below.
        hintOpen = HintMenu->IsShown() != 0;
    }
    const qmxcore::CInputSystem* input =
        mGameCore != nullptr ? mGameCore->GetInputSystem() : nullptr;
    // The back area works even while a hint is open.
    if (mBackArea != nullptr && cursor != nullptr && GamePanel != nullptr) {
        // The cursor is reset on each pass and changed again only over the back area, so it
        // returns to normal when the mouse moves away.
        GamePanel->SetCursorByType(L"", nullptr, nullptr);
        qmxmath::Vec3 point;
        cursor->GetPosition3D(point, 1);
        if (mBackArea->PickOrthoPointY(point) && !GamePanel->IsCursorOverPanel(cursor, 0)) {
            GamePanel->SetCursorByType(L"portal", mBackModel, mBackArea);
            if (input != nullptr && input->IsButton(0, 1)) {
                // Reset before leaving, because Update does not get this far during the closing
                // and the portal cursor would remain.
                GamePanel->SetCursorByType(L"", nullptr, nullptr);
                Close();
                mFade = 1.0f;
                return 1;
            }
        }
    }
    if (mBClose != nullptr && !hintOpen) {
        mBClose->Update(dt, cursor);
        if ((mBClose->GetEvent() & kClickedBit) != 0) {
            // Clears the click so that it is not taken again when the diary is next opened.
            mBClose->ClearState();
            Close();
            mFade = 1.0f;
            return 1;
        }
    }
    // Buttons are not updated during a turn, so a second click cannot change the direction before
    // the new spread is loaded.
    if (mDirection == 0 && !hintOpen) {
        const std::pair<qmxgame::CGUIBaseObject*, int> turns[] = {{mBLeft, -1}, {mBRight, 1}};
        for (const auto& [button, direction] : turns) {
            if (button == nullptr) {
                continue;
            }
            button->Update(dt, cursor);
            if ((button->GetEvent() & kClickedBit) != 0) {
                button->ClearState();
                mPageFade = 1.0f;
                mDirection = direction;
            }
        }
    }
    // A turn fades the old spread out, swaps it while invisible, then fades the new one in. With
    // dt = 0.02 each step is 0.36: 1, 0.64, 0.28, then below 0, where LoadSpread runs and the fade
    // restarts at 0; then 0.36, 0.72 and 1.08, which ApplyPageAlpha clamps to 1.
    if (mDirection != 0) {
        mPageFade -= 18.0f * dt;
        if (mPageFade < 0.0f) {
            mSpread += mDirection;
            LoadSpread();
            // Set before ApplyPageAlpha, so the freshly loaded note gets alpha 0 and does not
            // flash up at full strength.
            mPageFade = 0.0f;
            mDirection = 0;
        }
        ApplyPageAlpha();
    } else if (mPageFade < 1.0f) {
        mPageFade += 18.0f * dt;
        ApplyPageAlpha();
    }
    return 0;
}

int CDnevnik::Render() {
    if (mFade < 0.01f) {
        return 0;
    }
    // Draws the parts in this fixed order instead of calling the form's own Render, since the note
    // and the candles are held apart from its children.
    for (qmxgame::CBaseObject* object : std::initializer_list<qmxgame::CBaseObject*>{
             mBFon, mBFon2, mBClose, mMebelClose, mBLeft, mBRight, mLPageLeft, mLPageRight, mNote,
             mCandles}) {
        if (object != nullptr) {
            object->Render();
        }
    }
    if (HintMenu != nullptr) {
        HintMenu->Render();
    }
    return 0;
}

int CDnevnik::ReInit() {
    if (mNote != nullptr) {
        // The note has no parent, so the form's ReInit cannot reach it through its children.
        mNote->ReInit();
    }
    return CGUIForm::ReInit();
}

int CDnevnik::UnLoad(uint32_t flags) {
    DeleteNote();
    if (mBackModel != nullptr) {
        mBackModel->UnLoad(flags);
    }
    if (mCandles != nullptr) {
        mCandles->UnLoad(flags);
    }
    return CGUIForm::UnLoad(flags);
}

int CDnevnik::Release() {
    DeleteNote();
    delete mBackArea;
    // The pointers are nulled because the destructor deletes them again, and a later LoadProperty
    // does too.
    mBackArea = nullptr;
    delete mBackModel;
    mBackModel = nullptr;
    delete mCandles;
    mCandles = nullptr;
    return CGUIForm::Release();
}
