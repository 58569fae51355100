/*
 * Shows a shelf with the current user's scrolls, lights the one under the cursor, opens its entry
 * in the data window on a button press and is left through the area at the back. Open and Close
 * play a sound and set the state; UpdateFade moves the fade, and Update takes input only in state
 * 0. State 1 is opening, -3 a close asked for and -1 closing. Update sets mHovered and Render
 * reads it, and in both entry i of CurrentUser.Scrolls belongs to slot i.
 */
#include "Interface/Library.h"

#include <algorithm>
#include <cwchar>

#include "AppGlobals.h"
#include "Interface/DataWindow.h"
#include "Interface/GamePanel.h"
#include "Interface/ModelOrNull.h"
#include "Interface/WindowFade.h"
#include "Player/SUserInfo.h"
#include "qmxcore/InputSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"
#include "qmxsound/SoundSystem.h"

CLibrary* Library = nullptr;

namespace {
constexpr const wchar_t* kLibraryModels = L"V_library.QMXM";
constexpr const wchar_t* kAreas = L"V_library.QMXT";

// Without a core or a sound system the window stays silent and otherwise works as usual.
void PlayLibrarySound(qmxgame::CGameCore* core, const wchar_t* name) {
    if (core != nullptr && core->GetSoundSystem() != nullptr) {
        core->GetSoundSystem()->Play(name, 0.0f, 0);
    }
}
}  // namespace

CLibrary::CLibrary(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent) {}

CLibrary::~CLibrary() {
    ReleaseModels();
}

int CLibrary::LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                           int extra) {
    // A freshly loaded window has fade 0, under Render's limit of 0.01, so it draws nothing until
    // the fade grows.
    mState = 0;
    mFade = 0.0f;
    const int result = CGUIForm::LoadProperty(element, modelFile, flags, extra);
    // On a second load the pointers below would be overwritten and the earlier models leaked.
    ReleaseModels();
    using qmxgame::CStaticObject3D;
    using qmxgame::CTriangleObject3D;
    mBackArea = LoadOrNull<CTriangleObject3D>(mGameCore, kAreas, L"TPO_libraryBack", flags | 8);
    mBackModel = LoadOrNull<CStaticObject3D>(mGameCore, kLibraryModels, L"PO_libraryBack", flags);
    mBack = LoadOrNull<CStaticObject3D>(mGameCore, kLibraryModels, L"S_Back", flags);
    mWBack = LoadOrNull<CStaticObject3D>(mGameCore, kLibraryModels, L"WS_Back", flags);
    for (int i = 0; i < kSlotCount; ++i) {
        wchar_t name[32];
        // Slots count from 0 but model names from 1: slot 0 loads S_svitokSmall1_def.
        std::swprintf(name, 32, L"S_svitokSmall%i_def", i + 1);
        mPictures[i] = LoadOrNull<CStaticObject3D>(mGameCore, kLibraryModels, name, flags | 8);
        std::swprintf(name, 32, L"S_svitokSmall%i_sel", i + 1);
        mLitPictures[i] = LoadOrNull<CStaticObject3D>(mGameCore, kLibraryModels, name, flags | 8);
        if (mLitPictures[i] != nullptr) {
            mLitPictures[i]->SetRender2D(0);
        }
    }
    for (int i = 0; i < kSlotCount; ++i) {
        wchar_t name[32];
        std::swprintf(name, 32, L"Svitok%i_T", i + 1);
        mAreas[i] = LoadOrNull<CTriangleObject3D>(mGameCore, kAreas, name, flags | 8);
    }
    return result;
}

// Deletes the models the window owns and nulls them, so that Release followed by the destructor
// deletes nothing twice.
void CLibrary::ReleaseModels() {
    delete mBackArea;
    mBackArea = nullptr;
    // The list holds the addresses of the members, so the null is written to the members and not
    // to copies.
    for (qmxgame::CStaticObject3D** model : {&mBackModel, &mBack, &mWBack}) {
        delete *model;
        *model = nullptr;
    }
    for (int i = 0; i < kSlotCount; ++i) {
        delete mPictures[i];
        delete mLitPictures[i];
        delete mAreas[i];
        mPictures[i] = mLitPictures[i] = nullptr;
        mAreas[i] = nullptr;
    }
}

int CLibrary::Release() {
    ReleaseModels();
    return CGUIForm::Release();
}

void CLibrary::Open(CBaseEpisod* episod) {
    PlayLibrarySound(mGameCore, L"I_Kolektciya_open");
    mFade = 0.0f;
    mEpisod = episod;
    mState = 1;
    // A step of no time lets the new state reach the models' alpha at once, unless the step
    // reports Resting.
    UpdateFade(0.0f);
    mHovered = -1;
}

void CLibrary::Close() {
    PlayLibrarySound(mGameCore, L"I_Kolektciya_close");
    // Only a request: the next Update turns it into -1 and starts the closing fade from 1.
    mState = -3;
}

// Returns 1 only for the step that ends an opening or a closing. The alpha is applied before a
// closed window is unloaded.
int CLibrary::UpdateFade(float dt) {
    const EWindowFadeStep step = StepWindowFade(mFade, mState, dt);
    if (step != EWindowFadeStep::Resting)
        ApplyFade();
    if (step == EWindowFadeStep::Closed)
        UnLoad(2);
    if (step == EWindowFadeStep::Opened || step == EWindowFadeStep::Closed)
        return 1;
    return 0;
}

void CLibrary::ApplyFade() {
    // The shelf shows in the first half of the opening and goes in the first half of the
    // closing; the state changes only at the fade's end.
    float c = mFade;
    if (mState >= 1) {
        // Fade 0.25 gives alpha 0.5; from fade 0.5 on the clamp holds it at 1.
        c = 2.0f * mFade;
    } else if (mState <= -1) {
        // Going down from 1, fade 0.75 gives alpha 0.5 and fade 0.5 gives 0; the clamp stops it
        // from going negative.
        c = (mFade - 0.5f) * 2.0f;
    }
    c = std::clamp(c, 0.0f, 1.0f);
    for (qmxgame::CStaticObject3D* model : {mBack, mWBack}) {
        if (model != nullptr) {
            model->SetAlpha(c);
        }
    }
    for (int i = 0; i < kSlotCount; ++i) {
        for (qmxgame::CStaticObject3D* model : {mPictures[i], mLitPictures[i]}) {
            if (model != nullptr) {
                model->SetAlpha(c);
            }
        }
    }
}

int CLibrary::Update(float dt, qmxgame::CMouseCursor* cursor) {
    if (mState == -3) {
        mState = -1;
        mFade = 1.0f;
        return 1;
    }
    if (mState != 0) {
        return 0;
    }
    UpdateFade(dt);
    mHovered = -1;
    const qmxcore::CInputSystem* input =
        mGameCore != nullptr ? mGameCore->GetInputSystem() : nullptr;
    const std::vector<int32_t>& found = CurrentUser.Scrolls;
    qmxmath::Vec3 point;
    // Without a cursor the point is not filled in, so each pick below tests the cursor first.
    if (cursor != nullptr) {
        cursor->GetPosition3D(point, 1);
    }
    // Limits both the areas and found[i]: with three scrolls, slots past the third do not react.
    const int slots = std::min<int>(kSlotCount, int(found.size()));
    for (int i = 0; i < slots; ++i) {
        if (mAreas[i] == nullptr || cursor == nullptr || !mAreas[i]->PickOrthoPointY(point)) {
            continue;
        }
        // The loop goes on after a hit, so where two areas overlap the later slot wins.
        mHovered = i;
        if (input != nullptr && input->IsButton(0, 4) && DataWindow != nullptr) {
            const qmxmath::Vec3 at = mAreas[i]->GetPosition3D();
            DataWindow->Show(at.x, at.y, at.z, 0, found[i]);
            mHovered = -1;
        }
    }
    if (mBackArea != nullptr && cursor != nullptr && GamePanel != nullptr) {
        // Reset on each pass, so the portal cursor does not stay after the pointer has left the
        // back area.
        GamePanel->SetCursorByType(L"", nullptr, nullptr);
        if (mBackArea->PickOrthoPointY(point)) {
            // The game panel goes before the back area: over the panel, a press must not close the
            // library.
            if (GamePanel->IsCursorOverPanel(cursor, 0)) {
                return 0;
            }
            GamePanel->SetCursorByType(L"portal", mBackModel, mBackArea);
            if (input != nullptr && input->IsButton(0, 1)) {
                GamePanel->SetCursorByType(L"", nullptr, nullptr);
                Close();
                mFade = 1.0f;
                return 1;
            }
        }
    }
    return 0;
}

int CLibrary::Render() {
    if (mFade < 0.01f) {
        return 0;
    }
    for (qmxgame::CStaticObject3D* model : {mBack, mWBack}) {
        if (model != nullptr) {
            model->Render();
        }
    }
    const int slots = std::min<int>(kSlotCount, int(CurrentUser.Scrolls.size()));
    for (int i = 0; i < slots; ++i) {
        if (mPictures[i] != nullptr) {
            mPictures[i]->Render();
        }
        // The lit picture is drawn after the plain one of the same slot, so it adds to it and does
        // not replace it.
        if (i == mHovered && mLitPictures[i] != nullptr) {
            mLitPictures[i]->Render();
        }
    }
    return 0;
}
