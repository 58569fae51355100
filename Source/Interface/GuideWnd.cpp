/*
 * Runs a guide window with a contents page of chapter buttons, numbered text pages with small
 * screenshots, and an enlarged view of one screenshot. Menu commands arrive as plain functions
 * that forward to the window through the global GuideWnd pointer. LoadProperty must succeed first,
 * since it finds the controls, loads the models and reads the pages. ClearPage and ShowPage then
 * switch what is visible, sharing mPage, a page number counted from 1. OpenBigPic and CloseBigPic
 * only set up or request the enlargement; Update moves it through StepBigPic, and Render fixes the
 * drawing order of page, screenshots, darkening and big view.
 */
#include "Interface/GuideWnd.h"

#include <cmath>
#include <cwchar>
#include <string>

#include "AppGlobals.h"
#include "Interface/GameMsgWnd.h"
#include "Interface/MenuWindowTools.h"
#include "Player/SUserInfo.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/Mesh.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxsound/SoundSystem.h"

CGuideWnd* GuideWnd = nullptr;

namespace guide_wnd {
namespace {

constexpr const char* kGuideSource = "Source/Interface/GuideWnd.cpp";
constexpr const wchar_t* kGuideModels = L"Guide_window.QMXM";
// The commands' chapters are 0 to 8; the bonus chapter is the tenth key.
constexpr int kBonusKey = 9;

void GuideCloseWindow() {
    if (GuideWnd != nullptr) {
        GuideWnd->SetVisible(0);
    }
}
// Back to the contents. mPage keeps its value, but the guide text is now hidden, so TurnPage does
// nothing until a chapter is opened.
void GuideOpenContent() {
    if (GuideWnd != nullptr) {
        GuideWnd->ClearPage(true);
    }
}
void GuideNextImg() {
    if (GuideWnd != nullptr) {
        GuideWnd->TurnPage(1);
    }
}
void GuidePrevImg() {
    if (GuideWnd != nullptr) {
        GuideWnd->TurnPage(-1);
    }
}
// A menu command is a function without arguments, so the number is fixed as a template argument:
// Guide_OpenChapter3 runs OpenChapter<3>.
template <int Chapter>
void OpenChapter() {
    if (GuideWnd != nullptr) {
        GuideWnd->OpenChapter(Chapter);
    }
}
template <int Shot>
void SelectSmallPic() {
    if (GuideWnd != nullptr) {
        GuideWnd->SelectSmallPic(Shot);
    }
}
template <int Shot>
void OpenSmallPic() {
    if (GuideWnd != nullptr) {
        GuideWnd->OpenBigPic(Shot);
    }
}
void CloseBigPic() {
    if (GuideWnd != nullptr) {
        GuideWnd->CloseBigPic();
    }
}
void GuideMouseOverBigPick() {
    if (GuideWnd != nullptr) {
        GuideWnd->SetMouseOverBigPic();
    }
}

struct SGuideCommand {
    const wchar_t* name;
    void (*function)();
};

// The constructor registers every row. Screenshot commands count from 1 in their names but from 0
// in the code, so Guide_OpenSmallPic1 opens shot 0.
constexpr SGuideCommand kGuideCommands[] = {
    {L"Guide_CloseWindow", GuideCloseWindow},
    {L"Guide_OpenContent", GuideOpenContent},
    {L"Guide_NextImg", GuideNextImg},
    {L"Guide_PrevImg", GuidePrevImg},
    {L"Guide_OpenChapter0", OpenChapter<0>},
    {L"Guide_OpenChapter1", OpenChapter<1>},
    {L"Guide_OpenChapter2", OpenChapter<2>},
    {L"Guide_OpenChapter3", OpenChapter<3>},
    {L"Guide_OpenChapter4", OpenChapter<4>},
    {L"Guide_OpenChapter5", OpenChapter<5>},
    {L"Guide_OpenChapter6", OpenChapter<6>},
    {L"Guide_OpenChapter7", OpenChapter<7>},
    {L"Guide_OpenChapter8", OpenChapter<8>},
    {L"Guide_OpenBonusLevel", OpenChapter<kBonusKey>},
    {L"Guide_SelectSmallPic1", SelectSmallPic<0>},
    {L"Guide_SelectSmallPic2", SelectSmallPic<1>},
    {L"Guide_SelectSmallPic3", SelectSmallPic<2>},
    {L"Guide_SelectSmallPic4", SelectSmallPic<3>},
    {L"Guide_OpenSmallPic1", OpenSmallPic<0>},
    {L"Guide_OpenSmallPic2", OpenSmallPic<1>},
    {L"Guide_OpenSmallPic3", OpenSmallPic<2>},
    {L"Guide_OpenSmallPic4", OpenSmallPic<3>},
    {L"Guide_CloseBigPic", CloseBigPic},
    {L"Guide_MouseOverBigPick", GuideMouseOverBigPick},
};

void Show(qmxgame::CGUIBaseObject* control, bool shown) {
    if (control != nullptr) {
        control->SetVisible(shown ? 1 : 0);
    }
}
void Show(qmxgame::CStaticObject3D* model, bool shown) {
    if (model != nullptr) {
        model->SetVisible(shown ? 1 : 0);
    }
}

// A button that works (alpha 1) or shows that it does not (disabled, alpha 0.5).
void SetWorking(qmxgame::CGUIBaseObject* button, bool working) {
    if (button != nullptr) {
        button->SetEnable(working ? 1 : 0);
        button->SetAlpha(working ? 1.0f : 0.5f);
    }
}

// Every line of a page starts with the marker (a bullet); a text ending in a line break ends
// with the marker alone.
std::wstring BulletLines(const std::wstring& text, const std::wstring& marker) {
    // Empty text stays empty, without a lone marker. Otherwise one marker goes in front and one
    // after each line break, so with the marker "- " the lines "a" and "b" become "- a" and "- b".
    if (text.empty()) {
        return text;
    }
    std::wstring out = marker;
    for (const wchar_t c : text) {
        out += c;
        if (c == L'\n') {
            out += marker;
        }
    }
    return out;
}

}  // namespace
}  // namespace guide_wnd

CGuideWnd::CGuideWnd(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent) {
    for (const guide_wnd::SGuideCommand& command : guide_wnd::kGuideCommands) {
        AddMenuCommand(gameCore, command.name, command.function);
    }
}

CGuideWnd::~CGuideWnd() {
    // The models go before the textures: their meshes were given the pointers that ReleaseTextures
    // hands back to the render system.
    mSmall = {};
    mBig.reset();
    Release();
    ReleaseTextures();
}

// Every slot is set to null, with or without a render system, so a second call finds nothing left
// to release.
void CGuideWnd::ReleaseTextures() {
    qmxcore::CRenderSystem* render = mGameCore != nullptr ? mGameCore->GetRenderSystem() : nullptr;
    for (qmxcore::CTexture*& texture : mTextures) {
        if (render != nullptr && texture != nullptr) {
            render->ReleaseTexture(texture);
        }
        texture = nullptr;
    }
}

// Passes on a negative result of the form unchanged, and returns -1 when a required control is
// missing. On success the window is left hidden, on its contents page.
int CGuideWnd::LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                            int extra) {
    const int result = CGUIForm::LoadProperty(element, modelFile, flags, extra);
    if (result < 0) {
        return result;
    }
    // Every control the guide works with must be in its file: name the first one missing.
    bool complete = true;
    // Returns the child even when it is null, so the rest of the loading still runs. Only the
    // first miss is logged, but any miss makes LoadProperty fail at the end.
    auto need = [this, &complete](const std::wstring& name) {
        qmxgame::CGUIBaseObject* child = GetChild(name);
        if (child == nullptr && complete) {
            qmxcore::LogMessage(qmxcore::ELogSeverity::Error, guide_wnd::kGuideSource, __LINE__,
                                L"GuideWnd: no control %s in %s", name.c_str(), mPath.c_str());
            complete = false;
        }
        return child;
    };
    mBtMenu = need(L"Guide_BtMenu");
    mBgSubstratePage = need(L"Guide_BgSubstratePage");
    mLPage = need(L"Guide_LPage");
    mBtOpenContent = need(L"Guide_BtOpenContent");
    mBtBonusLevel = need(L"Guide_BtBonusLevel");
    mBtNextImg = need(L"Guide_BtNextImg");
    mBtPrevImg = need(L"Guide_BtPrevImg");
    mLGuideText = need(L"Guide_LGuideText");

    for (int i = 0; i < kShotCount; ++i) {
        wchar_t name[32];
        // Names count from 1 and differ in padding: for i = 0 the model is Screen_small_01 and the
        // control Guide_LSmallPic1.
        std::swprintf(name, 32, L"Screen_small_%.2i", i + 1);
        // Kept even when it does not load: it then draws nothing.
        mSmall[i] = std::make_unique<qmxgame::CStaticObject3D>(mGameCore);
        mSmall[i]->LoadModel(guide_wnd::kGuideModels, name, 11, 0);
        // The loaded position is the screenshot's place on the page; the big view grows from here
        // and shrinks back to it.
        mHome[i] = mSmall[i]->GetPosition3D();
        std::swprintf(name, 32, L"Guide_LSmallPic%i", i + 1);
        mLSmallPic[i] = need(name);
    }
    mBig = std::make_unique<qmxgame::CStaticObject3D>(mGameCore);
    mBig->LoadModel(guide_wnd::kGuideModels, L"Screen_big", 11, 0);
    mBigPlace = mBig->GetPosition3D();
    mLCloseBigPic = need(L"Guide_LCloseBigPic");
    mBkgBlack = need(L"Guide_BkgBlackModel");
    const float bigHeight = mBig->GetRect3D(1).Height();
    // Lets the enlargement start at the height of a small screenshot: 150 over 600 gives 0.25.
    // Only the first screenshot is measured and its ratio serves them all. A big view without
    // height gives 1, which avoids a division by zero.
    mScaleRatio = bigHeight > 0.0f ? mSmall[0]->GetRect3D(1).Height() / bigHeight : 1.0f;

    ReadGuidePages(element, mContents);
    mPageCount = int(mContents.pages.size());

    // One button per contents entry: "Guide_BtChapter" and its place, the last the bonus one.
    // The layout's other chapter buttons are kept too, so that no page is drawn under them.
    mChapterButtons.clear();
    const int entries = int(mContents.chapters.size());
    for (int k = 0; k < kGuideChapters; ++k) {
        wchar_t name[32];
        std::swprintf(name, 32, L"Guide_BtChapter%i", k);
        // The last contents entry belongs to the bonus button, so no numbered control is required
        // for it. With 5 entries, Guide_BtChapter0 to Guide_BtChapter3 must exist; from 4 on a
        // button is taken only if the layout has one.
        qmxgame::CGUIBaseObject* button = k + 1 < entries ? need(name) : GetChild(name);
        if (button != nullptr) {
            mChapterButtons.push_back(button);
        }
    }
    if (!complete) {
        return -1;
    }
    mPage = 0;
    // For both indexes -1 means none; StepBigPic and Render test for it.
    mOpened = -1;
    mHighlighted = -1;
    mClosing = false;
    mProgress = 0.0f;
    ClearPage(true);
    SetVisible(0);
    return result;
}

// Only the window's own flag changes; the children keep theirs. Update and Render do nothing while
// the window is not visible.
void CGuideWnd::SetVisible(int visible) {
    mVisible = visible;
}

// The button text and the state of the bonus button are taken anew on every call, so a bonus
// opened since the last showing counts. The pointer flag is dropped so that the next Update goes
// to the whole form.
void CGuideWnd::Show(int /*fromGame*/) {
    if (mBtMenu != nullptr) {
        mBtMenu->SetText(LookUpText(L"k_extras", L"t_extr_menu_continue_game"));
    }
    guide_wnd::SetWorking(mBtBonusLevel, CurrentUser.BonusOpened != 0);
    mMouseOverBigPic = false;
    SetVisible(1);
}

// Also clears the window's state and plays the closing sound, which a plain SetVisible(0) does not
// do.
void CGuideWnd::Hide() {
    ClearState();
    if (mGameCore != nullptr && mGameCore->GetSoundSystem() != nullptr) {
        mGameCore->GetSoundSystem()->Play(L"I_Zakrytie_okna", 0.0f, 1);
    }
    SetVisible(0);
}

// Brings the window to one of two starting points: with contents true the chapter and bonus
// buttons show, with false they are hidden as well and ShowPage fills in a page. TurnPage reads
// the hidden guide text as the sign that no page is open.
void CGuideWnd::ClearPage(bool contents) {
    guide_wnd::Show(mLGuideText, false);
    if (mLPage != nullptr) {
        mLPage->SetText(L"");
    }
    for (qmxgame::CGUIBaseObject* control :
         {mBtNextImg, mBtPrevImg, mBgSubstratePage, mBtOpenContent}) {
        guide_wnd::Show(control, false);
    }
    for (qmxgame::CGUIBaseObject* button : mChapterButtons) {
        guide_wnd::Show(button, contents);
    }
    guide_wnd::Show(mBtBonusLevel, contents);
    for (int i = 0; i < kShotCount; ++i) {
        guide_wnd::Show(mSmall[i].get(), false);
        guide_wnd::Show(mLSmallPic[i], false);
    }
    guide_wnd::Show(mBig.get(), false);
}

// Takes the number by reference and writes the corrected value back, so stepping past an end does
// not add up in mPage. With 30 pages, a bonusLimit of 25 and the bonus not opened, asking for 27
// shows page 25 and stores 25.
void CGuideWnd::ShowPage(int& page) {
    // With no pages there is nothing to turn to: the contents stay.
    if (mPageCount <= 0) {
        return;
    }
    ClearPage(false);
    // Until the bonus is opened, the pages past bonusLimit are out of reach, both by turning pages
    // and by opening a chapter.
    const int limit = CurrentUser.BonusOpened != 0 ? mPageCount : mContents.bonusLimit;
    if (page < limit) {
        guide_wnd::SetWorking(mBtNextImg, true);
    } else {
        page = limit;
        guide_wnd::SetWorking(mBtNextImg, false);
    }
    if (page > 1) {
        guide_wnd::SetWorking(mBtPrevImg, true);
    } else {
        page = 1;
        guide_wnd::SetWorking(mBtPrevImg, false);
    }
    for (qmxgame::CGUIBaseObject* control :
         {mBtNextImg, mBtPrevImg, mBgSubstratePage, mBtOpenContent}) {
        guide_wnd::Show(control, true);
    }
    if (mLPage != nullptr) {
        mLPage->SetText(std::to_wstring(page));
    }
    // Page 1 is pages[0]. The number must have been corrected above before it is used as an index.
    const SGuidePage& record = mContents.pages[size_t(page - 1)];
    if (mLGuideText != nullptr) {
        mLGuideText->SetText(guide_wnd::BulletLines(LookUpText(L"k_guide", record.key),
                                                    LookUpText(L"k_guide", L"t_Marker")));
        mLGuideText->SetVisible(1);
    }
    qmxcore::CRenderSystem* render = mGameCore != nullptr ? mGameCore->GetRenderSystem() : nullptr;
    for (int i = 0; i < kShotCount; ++i) {
        const int number = record.scr[i];
        // Number 0 marks a slot without a screenshot. ClearPage has already hidden the slot, so
        // skipping it is enough.
        if (number == 0 || render == nullptr) {
            continue;
        }
        // The slot may still hold the texture of an earlier page; it is given back before the
        // pointer is filled again.
        if (mTextures[i] != nullptr) {
            render->ReleaseTexture(mTextures[i]);
        }
        wchar_t name[48];
        // The number is padded to three digits: 7 gives quillhaven-tas007.jpg.
        std::swprintf(name, 48, L"quillhaven-tas%.3i.jpg", number);
        // A missing file leaves the texture empty; the screenshot shows without a picture.
        render->LoadTexture(name, mTextures[i], true, false);
        if (qmxcore::CMesh* mesh = mSmall[i]->GetMesh()) {
            mesh->SetTexture(0, 0, mTextures[i]);
        }
        mSmall[i]->SetVisible(1);
        guide_wnd::Show(mLSmallPic[i], true);
    }
}

// The contents map a chapter to a page number, which ShowPage may still pull back to the limit.
void CGuideWnd::OpenChapter(int chapter) {
    mPage = mContents.chapters[chapter];
    ShowPage(mPage);
}

void CGuideWnd::TurnPage(int step) {
    if (mLGuideText == nullptr || mLGuideText->GetVisible() == 0) {
        return;
    }
    mPage += step;
    ShowPage(mPage);
}

// Only prepares the enlargement: the big model takes the screenshot's texture and place at scale
// 0, and StepBigPic does the growing. The texture is shared with the small model and stays in
// mTextures. A shot out of range is ignored.
void CGuideWnd::OpenBigPic(int shot) {
    if (shot < 0 || shot >= kShotCount || mBig == nullptr) {
        return;
    }
    mOpened = shot;
    if (qmxcore::CMesh* mesh = mBig->GetMesh()) {
        mesh->SetTexture(0, 0, mTextures[shot]);
    }
    mBig->SetVisible(1);
    mBig->SetPosition3D(mHome[shot]);
    mBig->SetScaleX(0.0f);
    mBig->SetScaleZ(0.0f);
    mProgress = 0.0f;
    mClosing = false;
    if (mBkgBlack != nullptr) {
        mBkgBlack->SetVisible(1);
        mBkgBlack->SetAlpha(0.0f);
    }
    guide_wnd::Show(mLCloseBigPic, true);
}

// Just marks the view for closing. StepBigPic then goes back from the progress reached so far, so
// a half-grown view shrinks from where it is.
void CGuideWnd::CloseBigPic() {
    // Not in the first tenth of its way: the click that opened it must not close it.
    if (mProgress >= 0.1f) {
        mClosing = true;
    }
}

// Blends place and size between the small screenshot (progress 0) and the big view (progress 1),
// with the darkening's alpha following. With a ratio of 0.25, progress 0.5 gives the midpoint and
// a scale of 0.625. mOpened must be a valid shot.
void CGuideWnd::PlaceBigPic() {
    const qmxmath::Vec3& home = mHome[mOpened];
    mBig->SetPosition3D(mBigPlace * mProgress + home * (1.0f - mProgress));
    const float scale = mProgress + (1.0f - mProgress) * mScaleRatio;
    mBig->SetScaleX(scale);
    mBig->SetScaleZ(scale);
    if (mBkgBlack != nullptr) {
        mBkgBlack->SetAlpha(mProgress);
    }
}

void CGuideWnd::StepBigPic(float dt) {
    if (mOpened < 0 || mOpened >= kShotCount) {
        return;
    }
    // The speeds are distances per unit of dt, so they are divided by the length of the way: at a
    // speed of 800 over a way of 400, a dt of 0.1 changes the progress by 0.2. A shorter way is
    // finished sooner.
    const qmxmath::Vec3 way = mBigPlace - mHome[mOpened];
    const float d = std::sqrt(way.x * way.x + way.y * way.y + way.z * way.z);
    if (!mClosing) {
        // No way to go (the screenshot sits where the big view does): there at once.
        mProgress = d > 0.0f ? mProgress + kGrowSpeed * dt / d : 1.0f;
        PlaceBigPic();
        // The big view stands in for the small screenshot, which returns only when the way back is
        // done.
        mSmall[mOpened]->SetVisible(0);
        if (mProgress >= 1.0f) {
            // A step can overshoot, so the end values are set exactly.
            mProgress = 1.0f;
            mBig->SetPosition3D(mBigPlace);
            mBig->SetScaleX(1.0f);
            mBig->SetScaleZ(1.0f);
            if (mBkgBlack != nullptr) {
                mBkgBlack->SetAlpha(1.0f);
            }
        }
        return;
    }
    mProgress = d > 0.0f ? mProgress - kShrinkSpeed * dt / d : 0.0f;
    PlaceBigPic();
    if (mProgress <= 0.0f) {
        mProgress = 0.0f;
        mBig->SetPosition3D(mBigPlace);
        mBig->SetScaleX(0.0f);
        mBig->SetScaleZ(0.0f);
        mSmall[mOpened]->SetVisible(1);
        mBig->SetVisible(0);
        guide_wnd::Show(mBkgBlack, false);
        guide_wnd::Show(mLCloseBigPic, false);
        // With no shot opened, further steps return at once until OpenBigPic picks one.
        mOpened = -1;
        mClosing = false;
    }
}

int CGuideWnd::Update(float dt, qmxgame::CMouseCursor* cursor) {
    if (GetVisible() == 0) {
        return 0;
    }
    // A visible message window takes the whole update, so the guide stands still behind it.
    if (GameMsgWnd != nullptr && GameMsgWnd->GetVisible() != 0) {
        return GameMsgWnd->Update(dt, cursor);
    }
    // Without the flag the whole form is updated and the big view does not move; with it, only the
    // big view and its closing area are.
    if (!mMouseOverBigPic) {
        CGUIForm::Update(dt, cursor);
        return 0;
    }
    if (mBig != nullptr && mBig->GetVisible() != 0) {
        StepBigPic(dt);
    }
    // Dropped before the area's commands run, so that one of them can raise it again for the next
    // frame. If nothing does, the form gets its updates back.
    mMouseOverBigPic = false;
    if (mLCloseBigPic == nullptr) {
        return 0;
    }
    // Only the big view's own area takes the pointer while it is up; its commands run here.
    const int result = mLCloseBigPic->Update(dt, cursor);
    RunCommands(mLCloseBigPic);
    return result;
}

int CGuideWnd::Render() {
    if (GetVisible() == 0) {
        return 0;
    }
    // The darkening under a big view goes over the page's other screenshots too, so the one
    // opened is the only bright picture: the form draws it last of its children, here it
    // comes after the screenshots.
    const bool darkening = mBkgBlack != nullptr && mBkgBlack->GetVisible() != 0;
    if (darkening) {
        // Hidden for the form's pass only; it must be visible again before its own Render call
        // further down.
        mBkgBlack->SetVisible(0);
    }
    CGUIForm::Render();
    if (darkening) {
        mBkgBlack->SetVisible(1);
    }
    for (const auto& small : mSmall) {
        if (small != nullptr) {
            small->Render();
        }
    }
    if (mHighlighted >= 0 && mHighlighted < kShotCount && mSmall[mHighlighted] != nullptr) {
        mSmall[mHighlighted]->RenderAsOverlay(0.5f);
    }
    // The highlight lasts one frame, so a screenshot has to be selected again before each Render
    // to stay lit.
    mHighlighted = -1;
    if (darkening) {
        mBkgBlack->Render();
    }
    if (mBig != nullptr) {
        mBig->Render();
    }
    // Drawn last, so that the message window, which also takes over Update, lies on top.
    if (GameMsgWnd != nullptr && GameMsgWnd->GetVisible() != 0) {
        GameMsgWnd->Render();
    }
    return 0;
}
