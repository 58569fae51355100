/*
 * Shows one numbered scroll, a picture with its text, in a window that flies from a given point to
 * the centre and later flies out again. Show picks the text and picture and sets mState to 1, Hide
 * sets it to -1, and UpdateAnimation moves, scales and fades the window by the phase mT until
 * mState is back at 0. Update drives that animation and accepts the closing button only at rest.
 * LoadProperty has to run first, since it finds the children and loads the dimming model.
 */
#include "Interface/DataWindow.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <numbers>

#include "AppSetting.h"
#include "Interface/MenuWindowTools.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxsound/SoundSystem.h"

CDataWindow* DataWindow = nullptr;

namespace {
// The window's ease: 0 at t = 0, 1 at t = pi.
float Ease(float t) {
    // Equals (1 - cos t) / 2, so t = pi / 2 gives 0.5. Past pi the value would fall again, which
    // is why UpdateAnimation replaces it by 1 there.
    return (std::sin(t - std::numbers::pi_v<float> / 2.0f) + 1.0f) / 2.0f;
}
}  // namespace

CDataWindow::CDataWindow(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent) {}

CDataWindow::~CDataWindow() {
    delete mDimming;
}

int CDataWindow::LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                              int extra) {
    const int result = CGUIForm::LoadProperty(element, modelFile, flags, extra);
    mText = GetChild(L"Text");
    for (int i = 0; i < kScrollCount; ++i) {
        wchar_t name[16];
        // The precision pads to two digits: i = 0 asks for S_image_01 and i = 9 for S_image_10.
        std::swprintf(name, 16, L"S_image_%.2d", i + 1);
        mPictures[i] = GetChild(name);
    }
    HidePictures();
    mState = 0;
    SetVisible(0);
    delete mDimming;
    mDimming = new qmxgame::CStaticObject3D(mGameCore);
    // The dimming is optional: after a failed load the pointer goes back to null, and the
    // animation and Render skip it.
    if (mDimming->LoadModel(L"V_library.QMXM", L"S_zatemnyalka", 11, 0) == 0) {
        delete mDimming;
        mDimming = nullptr;
    }
    return result;
}

// Numbers count from 1 and the array from 0, so number 1 is mPictures[0]. A number out of range
// gives null, and callers test for it.
qmxgame::CGUIBaseObject* CDataWindow::GetPicture(int number) const {
    return number >= 1 && number <= kScrollCount ? mPictures[number - 1] : nullptr;
}

void CDataWindow::HidePictures() {
    for (qmxgame::CGUIBaseObject* picture : mPictures) {
        if (picture != nullptr) {
            picture->SetVisible(0);
        }
    }
}

void CDataWindow::Show(float x, float y, float z, int toPanel, int number) {
    ClearState();
    mT = 0.0f;
    mState = 1;
    if (mGameCore != nullptr && mGameCore->GetSoundSystem() != nullptr) {
        mGameCore->GetSoundSystem()->Play(L"I_Svitok_open", 0.0f, 1);
    }
    SetVisible(1);
    Load(2);
    mNumber = number;
    mStart = {x, y, z};
    mCentre = {0.0f, 0.0f, 0.0f};
    if (toPanel != 0) {
        // The corner of the panel's scroll button, which moves with the screen's height.
        const qmxcore::CRenderSystem* render =
            mGameCore != nullptr ? mGameCore->GetRenderSystem() : nullptr;
        const float h = render != nullptr
                            ? std::min(render->GetWideKoefY() * render->Get2DHeight(), BaseHeight)
                            : 768.0f;
        // Half the height's difference from 768 shifts the target: h = 768 gives z = -239, and h =
        // 960, where the cap allows it, gives -335.
        mEnd = {-443.0f, 0.0f, -239.0f + (h - 768.0f) * -0.5f};
    } else {
        // Without the panel the closing flies back to where the opening began.
        mEnd = mStart;
    }
    if (mText != nullptr) {
        wchar_t key[16];
        std::swprintf(key, 16, L"text%i", number);
        mText->SetText(LookUpText(L"k_library", key));
    }
    HidePictures();
    // A modder's scene may name any number: only the fifteen known ones have a picture.
    if (qmxgame::CGUIBaseObject* picture = GetPicture(number)) {
        picture->SetVisible(1);
    } else {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Warning, "Source/Interface/DataWindow", __LINE__,
                            L"Scroll %i has no picture (1 to 15)", number);
    }
    // A zero step applies phase 0 at once: the start point, alpha 0 and a scale of 0.2. Without it
    // the window would keep its last pose until the next update.
    UpdateAnimation(0.0f);
}

void CDataWindow::UpdateAnimation(float dt) {
    if (mState == 1) {
        // The phase has to reach pi, so at this rate the opening lasts about 0.63 units of dt; the
        // closing, at 4, lasts about 0.79.
        mT += 5.0f * dt;
        float e = Ease(mT);
        if (mT >= std::numbers::pi_v<float>) {
            e = 1.0f;
            mState = 0;
            SetRender2D(1);
        }
        SetPosition3D(mStart * (1.0f - e) + mCentre * e);
        SetAlpha(e);
        SetScaleX(e + 0.2f * (1.0f - e));
        SetScaleZ(e + 0.2f * (1.0f - e));
        if (mDimming != nullptr) {
            mDimming->SetAlpha(e);
        }
    } else if (mState == -1) {
        mT += 4.0f * dt;
        float e = Ease(mT);
        if (mT >= std::numbers::pi_v<float>) {
            e = 1.0f;
            mState = 0;
            SetRender2D(1);
            // Pairs with the Load(2) in Show, once the window has faded out completely.
            UnLoad(2);
            SetVisible(0);
            if (qmxgame::CGUIBaseObject* picture = GetPicture(mNumber)) {
                picture->SetVisible(0);
            }
        }
        SetPosition3D(mCentre * (1.0f - e) + mEnd * e);
        SetScaleX((1.0f - e) + 0.2f * e);
        SetScaleZ((1.0f - e) + 0.2f * e);
        SetAlpha(1.0f - e);
        if (mDimming != nullptr) {
            mDimming->SetAlpha(1.0f - e);
        }
    } else {
        mState = 0;
    }
}

int CDataWindow::Update(float dt, qmxgame::CMouseCursor* /*cursor*/) {
    if (GetVisible() == 0) {
        return 0;
    }
    UpdateAnimation(dt);
    const qmxcore::CInputSystem* input =
        mGameCore != nullptr ? mGameCore->GetInputSystem() : nullptr;
    // The step above may just have ended the closing, which also leaves mState at 0. The second
    // visibility test keeps that from starting another closing.
    if (mState == 0 && GetVisible() != 0 && input != nullptr && input->IsButton(0, 4)) {
        Hide();
    }
    return 0;
}

// Starts the closing and leaves the window visible until UpdateAnimation ends it. The motion
// begins at mCentre in full size, so it joins on without a jump only when the opening is over, as
// Update makes sure.
void CDataWindow::Hide() {
    ClearState();
    mT = 0.0f;
    mState = -1;
    if (mGameCore != nullptr && mGameCore->GetSoundSystem() != nullptr) {
        mGameCore->GetSoundSystem()->Play(L"I_Svitok_close", 0.0f, 1);
    }
}

int CDataWindow::Render() {
    if (GetVisible() == 0) {
        return 0;
    }
    if (mDimming != nullptr) {
        mDimming->Render();
    }
    return CGUIForm::Render();
}
