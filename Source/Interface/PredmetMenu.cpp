/*
 * Presents a found object in a window that grows open, waits for a click and shrinks away.
 * SetPredmet looks the object up in Logic->PushPredmets, copies its model and starts the opening,
 * for which LoadProperty must already have read mPlace. Update moves mState from kOpening through
 * kShown and kClosing to kClosed, with mPhase as the clock of both animations. It returns -1 on
 * the frame closing begins, -2 once closed and 0 otherwise.
 */
#include "Interface/PredmetMenu.h"

#include <cmath>
#include <numbers>

#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/Mesh.h"
#include "qmxcore/Random.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/GUIBaseObject.h"
#include "qmxgame/GameCore.h"
#include "qmxmath/MathConstants.h"
#include "qmxsound/SoundSystem.h"

float PredmetMenuClickSeen = 0.0f;

namespace {

constexpr const char* kPredmetMenuSource = "Source/Interface/PredmetMenu";
// The top bit is set, so as an int this is negative and a caller's test for a result below zero
// catches it.
constexpr int kPredmetFail = static_cast<int>(0x80004005u);
using qmxmath::kHalfPi;
// The phase runs to a quarter turn at this rate: about 0.22 s.
constexpr float kSpeed = 7.0f;

void LogPredmetError(int line, const wchar_t* message) {
    qmxcore::InitError(L"%s", message);
    qmxcore::ErrorAddFileAndLine(kPredmetMenuSource, line);
    qmxcore::AddDebugError();
}

void PlayPredmetSound(qmxgame::CGameCore* core, const std::wstring& name) {
    qmxsound::CSoundSystem* sound = core != nullptr ? core->GetSoundSystem() : nullptr;
    if (sound != nullptr) {
        sound->Play(name, 0.0f, 1);
    }
}

}  // namespace

CPredmetMenu::CPredmetMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent) {}

CPredmetMenu::~CPredmetMenu() {
    CPredmetMenu::Release();
}

// The meshes are owned here and nulled after deletion, so the destructor can come through again
// after an explicit call. The three child pointers came from GetChild and are only forgotten.
int CPredmetMenu::Release() {
    delete mMesh;
    mMesh = nullptr;
    delete mSecondMesh;
    mSecondMesh = nullptr;
    mText = mBOk = mLItem = nullptr;
    return CGUIForm::Release();
}

int CPredmetMenu::LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                               int extra) {
    const int result = CGUIForm::LoadProperty(element, modelFile, flags, extra);
    if (result < 0) {
        return result;
    }
    mText = GetChild(L"Text");
    mBOk = GetChild(L"BOk");
    mLItem = GetChild(L"L_Item");
    mState = kShown;
    mPredmet.clear();
    qmxcore::CRenderSystem* render = mGameCore != nullptr ? mGameCore->GetRenderSystem() : nullptr;
    qmxmath::Mat4 place;
    if (render == nullptr || render->GetMatrixTransform(L"", place, L"Objects_found_window.qmxt",
                                                        L"Object_place_T") < 0) {
        LogPredmetError(__LINE__, L"Load transform for panel object");
        return kPredmetFail;
    }
    mPlace = place.GetTranslation();
    return 0;
}

// An unknown name returns false before the mesh, the state or the phase is touched; by then
// mReplace and the count label have already been reset.
bool CPredmetMenu::SetPredmet(const std::wstring& name, bool replace) {
    mReplace = replace ? 1 : 0;
    if (mLItem != nullptr) {
        mLItem->SetText(L"");
        // Kept invisible because Render draws this label itself through RenderAlways, after the
        // mesh.
        mLItem->SetVisible(0);
    }
    const SPredmetInfo* entry = nullptr;
    if (Logic != nullptr) {
        const auto found = Logic->PushPredmets.find(name);
        if (found != Logic->PushPredmets.end()) {
            entry = &found->second;
        }
    }
    if (entry == nullptr) {
        LogPredmetError(__LINE__, L"SetPredmet. No find logic push predmet.");
        return false;
    }
    // A count appears only for several pieces: 3 gives "3", while 1 leaves the label empty.
    if (entry->Count > 1 && mLItem != nullptr) {
        mLItem->SetText(std::to_wstring(entry->Count));
    }
    delete mMesh;
    // The copy belongs to this window, which changes its alpha and deletes it; the model held in
    // PushPredmets has to outlive it unchanged.
    mMesh = entry->Model ? entry->Model->Clone(2) : nullptr;
    if (mMesh != nullptr) {
        mMesh->SetAllSmooth(0);
    }
    mPredmet = name;
    if (mText != nullptr) {
        mText->SetText(entry->TextPanel);
    }
    ClearState();
    SetScaleX(0.5f);
    SetScaleZ(0.5f);
    mState = kOpening;
    if (mMesh != nullptr) {
        mMesh->SetAlphaAll(0.0f);
    }
    SetAlpha(0.0f);
    // The same placement as ApplyScale(0.5), since 0.5 * (z + 100) is 0.5 * z + 50. The first
    // animated frame therefore carries on without a jump.
    mWorld = qmxmath::Mat4::Scaling(0.5f, 1.0f, 0.5f);
    mWorld(3, 0) = 0.5f * mPlace.x;
    mWorld(3, 1) = mPlace.y;
    mWorld(3, 2) = 0.5f * mPlace.z + 50.0f;
    mPhase = 0.0f;
    PlayPredmetSound(mGameCore, L"I_Otkrytie_okna");
    PredmetMenuClickSeen = 0.0f;
    // The press that made the find may still be down: it is not a click on the window.
    const qmxcore::CInputSystem* input =
        mGameCore != nullptr ? mGameCore->GetInputSystem() : nullptr;
    mPressFromBefore =
        input != nullptr && input->IsButton(0, qmxcore::kInputDown | qmxcore::kInputHeld);
    mClickedWhileOpening = false;
    return true;
}

// Keeps mesh and form in step: both scale in X and Z only, and both take the depth offset of 100
// times s. Changing one side alone would make the object drift out of its panel during the
// animation.
void CPredmetMenu::ApplyScale(float s) {
    mWorld = qmxmath::Mat4::Scaling(s, 1.0f, s);
    mWorld(3, 0) = s * mPlace.x;
    mWorld(3, 1) = mPlace.y;
    mWorld(3, 2) = s * (mPlace.z + 100.0f);
    SetScaleX(s);
    SetScaleZ(s);
    SetPositionZ3D(100.0f * s);
}

void CPredmetMenu::UpdateAnimation(float dt) {
    if (mState == kOpening) {
        mPhase += kSpeed * dt;
        float e = 0.0f;
        if (mPhase < kHalfPi) {
            e = std::sin(mPhase);
        } else {
            // Clamped, since a long frame can carry the phase past the quarter turn, where the
            // sine would fall again.
            mPhase = kHalfPi;
            mState = kShown;
            if (mMesh != nullptr) {
                mMesh->SetAllSmooth(1);
            }
            // The remainder 0 to 4 plus 1 picks one of the sounds numbered 1 to 5.
            const std::wstring sound =
                L"I_Poluchenie_obekta_" + std::to_wstring(1 + qmxcore::Rand() % 5);
            PlayPredmetSound(mGameCore, sound);
            e = 1.0f;
        }
        if (mMesh != nullptr) {
            mMesh->SetAlphaAll(e);
        }
        SetAlpha(e);
        // Turns e from 0 to 1 into a scale from 0.5 to 1. After 0.1 s the phase is 0.7, e is about
        // 0.64 and the scale about 0.82.
        ApplyScale(e + (1.0f - e) * 0.5f);
    } else if (mState == kClosing) {
        mPhase += kSpeed * dt;
        float e = 1.0f;
        if (mPhase < kHalfPi) {
            e = std::sin(mPhase);
        } else {
            mState = kClosed;
        }
        // Squaring e holds the alpha up at first while the scale drops at once: at phase 0.7 the
        // alpha is about 0.59 and the scale 0.68. The last step has e = 1, which ends at alpha 0
        // and scale 0.5.
        SetAlpha(1.0f - e * e);
        ApplyScale(1.0f - 0.5f * e);
    }
}

// Reports a click on the frame of the release, and only if the press was seen here too.
// PredmetMenuClickSeen carries the press from one frame to the next, so this has to be called on
// each frame in which a click may count.
bool CPredmetMenu::WatchPress(const qmxcore::CInputSystem& input) {
    if (mPressFromBefore) {
        // Only once that press has ended can a new one count.
        mPressFromBefore = input.IsButton(0, qmxcore::kInputDown | qmxcore::kInputHeld);
        // Returns even on the frame the old press ends, so its release is not mistaken for a
        // click.
        return false;
    }
    if (input.IsButton(0, qmxcore::kInputDown)) {
        PredmetMenuClickSeen = 1.0f;
    }
    return input.IsButton(0, qmxcore::kInputReleased) && PredmetMenuClickSeen != 0.0f;
}

int CPredmetMenu::Update(float dt, qmxgame::CMouseCursor* cursor) {
    qmxcore::CInputSystem* input = mGameCore != nullptr ? mGameCore->GetInputSystem() : nullptr;
    if (mState == kOpening) {
        // The window shows from its first frame: a click made on it while it grows is the
        // player's answer, taken once it has grown.
        if (input != nullptr && WatchPress(*input)) {
            mClickedWhileOpening = true;
        }
        UpdateAnimation(dt);
        // With a click remembered, the frame that completes the opening falls through to the
        // closing code below.
        if (mState != kShown || !mClickedWhileOpening) {
            return 0;
        }
    } else if (mState != kShown) {
        UpdateAnimation(dt);
        return mState == kClosed ? -2 : 0;
    } else {
        CGUIForm::Update(dt, cursor);
        const bool ok = mBOk != nullptr && (mBOk->GetEvent() & qmxgame::GUI_EVENT_CLICK) != 0;
        // The button or a click anywhere will do. WatchPress is skipped when the button has
        // already answered.
        if (!ok && (input == nullptr || !WatchPress(*input))) {
            return 0;
        }
    }
    mClickedWhileOpening = false;
    // Closing runs its own quarter turn, so the phase left at its end by the opening must go back
    // to 0.
    mPhase = 0.0f;
    SetScaleX(1.0f);
    SetScaleZ(1.0f);
    mState = kClosing;
    SetAlpha(1.0f);
    if (mMesh != nullptr) {
        mMesh->SetAllSmooth(0);
    }
    PlayPredmetSound(mGameCore, L"I_Zakrytie_okna");
    return -1;
}

int CPredmetMenu::Render() {
    CGUIForm::Render();
    // During closing only the form is drawn; the object and its count vanish at once.
    if (mState == kClosing) {
        return 0;
    }
    qmxcore::CRenderSystem* render = mGameCore != nullptr ? mGameCore->GetRenderSystem() : nullptr;
    if (render != nullptr && mMesh != nullptr) {
        render->SetTransform3DWorld2D(mWorld, 1);
        render->RenderMesh(mMesh, 0, 1);
    }
    if (mLItem != nullptr) {
        mLItem->RenderAlways();
    }
    return 0;
}

// The object's resting place, equal to the translation ApplyScale gives for a scale of 1.
qmxmath::Vec3 CPredmetMenu::GetPredmetPosition() const {
    return {mPlace.x, mPlace.y, mPlace.z + 100.0f};
}
