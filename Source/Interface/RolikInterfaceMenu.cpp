/*
 * Draws the bars, subtitle and skip button of a cut-scene, and the blackening after a skip. Layout
 * places the button and subtitle from the screen size and mOffset, while Render moves the bars
 * just for the time of drawing. Skip restarts mFade at 0; Update then counts it up, and Render
 * turns it into the alpha of the black picture and the button. Update returns 1 only on the frame
 * in which the skip button is clicked.
 */
#include "Interface/RolikInterfaceMenu.h"

#include <algorithm>

#include "Interface/InterfaceEdges.h"
#include "Logic/StoryLists.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/GUIBaseObject.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/StaticObject3D.h"

CRolikInterfaceMenu* RolikInterfaceMenu = nullptr;

namespace {
// Half the picture's height; the bars always keep at least kMinBar units.
constexpr float kHalfPicture = 256.0f;
constexpr float kMinBar = 56.0f;
}  // namespace

CRolikInterfaceMenu::CRolikInterfaceMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent) {}

CRolikInterfaceMenu::~CRolikInterfaceMenu() {
    delete mBlack;
}

int CRolikInterfaceMenu::Load(const wchar_t* path, uint32_t flags, int extra) {
    const int result = CGUIForm::Load(path, flags, extra);
    mSkipButton = GetChild(L"BSkip");
    mText = GetChild(L"LText");
    delete mBlack;
    mBlack = new qmxgame::CStaticObject3D(mGameCore);
    // Zero means the model did not load; Render then goes without the black picture.
    if (mBlack->LoadModel(L"Rolik_interface.QMXM", L"Rolik_zatemnenie", 11, 0) == 0) {
        delete mBlack;
        mBlack = nullptr;
    }
    // Until the first cut-scene lays it out, the subtitle sits a little higher.
    Layout(10.0f);
    return result;
}

int CRolikInterfaceMenu::ReInit() {
    Layout(0.0f);
    return CGUIForm::ReInit();
}

void CRolikInterfaceMenu::Reset() {
    if (mSkipButton != nullptr) {
        mSkipButton->SetAlpha(1.0f);
    }
    mFade = 1.0f;
    mSkipEnabled = 1;
    mSkipping = 0;
    SetSubtitle(L"");
}

void CRolikInterfaceMenu::SetBarsHeight(float offset) {
    mOffset = offset;
    Layout(0.0f);
}

void CRolikInterfaceMenu::Layout(float subtitleRaise) {
    const qmxcore::CRenderSystem* render =
        mGameCore != nullptr ? mGameCore->GetRenderSystem() : nullptr;
    const SInterfaceEdges edges = ComputeInterfaceEdges(render);
    mPrevBottom = mBottom;
    mBottom = edges.bottom;
    mPrevLeft = mLeft;
    mLeft = edges.left;
    if (mSkipButton != nullptr) {
        // Shifts by the change of the edge, not to a fixed place: mLeft going from -512 to -600
        // adds 88. Laying out again on an unchanged screen adds 0.
        mSkipButton->AddPositionX3D(mPrevLeft - mLeft);
    }
    const float half = render != nullptr ? render->Get2DHeight() / 2.0f : 384.0f;
    // With half at 384, an offset above 72 would leave less than 56 for a bar, so 100 becomes 72.
    // The result is stored in mOffset because Render places the bars from it.
    if (half - kHalfPicture - mOffset < kMinBar) {
        mOffset = half - kHalfPicture - kMinBar;
    }
    // The middle of each bar.
    const float o = (mOffset + kHalfPicture + half) / 2.0f;
    if (mSkipButton != nullptr) {
        mSkipButton->SetPositionZ3D(o);
    }
    if (mText != nullptr) {
        mText->SetPositionZ3D(subtitleRaise - o);
    }
}

void CRolikInterfaceMenu::SetSubtitle(const std::wstring& text) {
    if (mText != nullptr) {
        mText->SetText(text);
    }
}

void CRolikInterfaceMenu::SetSubtitleAlpha(float alpha) {
    if (mText != nullptr) {
        mText->SetAlpha(alpha);
        mText->Update(0.0f, nullptr);
    }
}

void CRolikInterfaceMenu::Skip() {
    // A second call must not restart the fade from 0.
    if (mSkipping != 0) {
        return;
    }
    mSkipping = 1;
    mFade = 0.0f;
}

int CRolikInterfaceMenu::Update(float dt, qmxgame::CMouseCursor* cursor) {
    if (mSkipping != 0) {
        // Grows by 1 per mFadeDuration seconds, which must not be zero, and is not capped here, as
        // Render uses the stretch from 1 to 2 for the button. The form gets no update meanwhile,
        // so no further click is taken.
        mFade += dt / mFadeDuration;
        return 0;
    }
    mFade = std::max(0.0f, mFade - 2.0f * dt);
    CGUIForm::Update(dt, cursor);
    if (mSkipButton != nullptr && mSkipEnabled != 0 &&
        (mSkipButton->GetEvent() & qmxgame::GUI_EVENT_CLICK) != 0) {
        Skip();
        return 1;
    }
    return 0;
}

int CRolikInterfaceMenu::Render() {
    const float strength = std::clamp(mStrength, 0.0f, 1.0f);
    if (mSkipButton != nullptr) {
        // The button fades out once the screen is black.
        mSkipButton->SetAlpha((mFade > 1.0f ? std::max(0.0f, 2.0f - mFade) : 1.0f) * strength);
    }
    qmxgame::CGUIBaseObject* top = GetChild(L"Back1");
    qmxgame::CGUIBaseObject* bottom = GetChild(L"Back2");
    // Remembered and put back after drawing. Otherwise strength would multiply in again each
    // frame: at 0.5 the text would go to 0.5, then 0.25.
    const float textAlpha = mText != nullptr ? mText->GetAlpha() : 1.0f;
    for (qmxgame::CGUIBaseObject* bar : {top, bottom}) {
        if (bar != nullptr) {
            bar->SetAlpha(strength);
        }
    }
    if (mText != nullptr) {
        mText->SetAlpha(textAlpha * strength);
    }
    if (top != nullptr) {
        top->SetPosition3D({0.0f, 0.0f, mOffset});
    }
    if (bottom != nullptr) {
        bottom->SetPosition3D({0.0f, 0.0f, -mOffset});
    }
    CGUIForm::Render();
    for (qmxgame::CGUIBaseObject* bar : {top, bottom}) {
        if (bar != nullptr) {
            bar->SetPosition3D({});
            bar->SetAlpha(1.0f);
        }
    }
    if (mText != nullptr) {
        mText->SetAlpha(textAlpha);
    }
    if (mSkipButton != nullptr) {
        mSkipButton->SetAlpha(1.0f);
    }
    // Drawn after the form so that it covers it, and only for a skip while LevelRolik is null.
    if (mBlack != nullptr && mFade > 0.01f && mSkipping != 0 && LevelRolik == nullptr) {
        mBlack->SetAlpha(std::min(mFade, 1.0f));
        mBlack->Render();
    }
    return 0;
}
