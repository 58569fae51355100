/*
 * Shows credits page by page from lines read out of the form's XML. LoadProperty reads fonts and
 * pages and has LayoutPages work out a rectangle for the text lines, which Render later draws for
 * the current page. Logos are child controls instead, and ShowPage switches them on and off as the
 * page changes. The layout depends on font heights and screen scale, so ReInit and ReLoadTexts
 * repeat it. Closing goes through OnOk, which hides the window and names the next screen in
 * PendingMenuState.
 */
#include "Interface/CreditsMenu.h"

#include <algorithm>
#include <cmath>

#include "Game.h"
#include "Interface/FontDescription.h"
#include "Interface/MenuWindowTools.h"
#include "Interface/TextKeys.h"
#include "Utils/Utils.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxgame/GameCore.h"
#include "qmxxml/XmlUpper.h"

CCreditsMenu* CreditsMenu = nullptr;

namespace {

// Where the window stands when it starts to open (the slide then takes it from the
// family's start).
constexpr qmxmath::Vec3 kShowPosition{104.0f, 0.0f, -66.0f};

// Text lines overlap a little; an empty line is a fixed gap.
constexpr float kDefaultDyText = -5.0f;
// Used when the Pages element gives no value of its own; both gaps are multiplied by the screen's
// height factor in LayoutPage.
constexpr float kDefaultDyEmptyLine = 20.0f;

// Draw mode and placement codes of the lines: the font's effect, the whole text, centred
// (titles and texts) or left and vertically centred (the side columns).
constexpr int kTextMode = 2;
constexpr unsigned kCentred = 5;
constexpr unsigned kColumn = 4;

struct SLineKind {
    const char* element;
    int type;
};

// The XML element names that ReadLine accepts; an element not listed here is skipped. A new kind
// needs an entry here and a case in ReadLine, both passes of LayoutPage and, if it is text,
// Render.
constexpr SLineKind kLineKinds[] = {
    {"Title", SCreditItem::kTitle},         {"Text", SCreditItem::kText},
    {"TextLeft", SCreditItem::kTextLeft},   {"TextRight", SCreditItem::kTextRight},
    {"Logo", SCreditItem::kLogo},           {"TextLogo", SCreditItem::kTextLogo},
    {"EmptyLine", SCreditItem::kEmptyLine}, {"Disiners", SCreditItem::kDisiners},
};

// Compares without regard to case and leaves type untouched when nothing matches.
bool FindLineKind(const char* element, int& type) {
    for (const SLineKind& kind : kLineKinds) {
        if (qmxcore::EqualNoCase(std::string_view(element), std::string_view(kind.element))) {
            type = kind.type;
            return true;
        }
    }
    return false;
}

bool HasText(const TiXmlElement* element, const char* attribute) {
    return !qmxxml::GetAttributeText(element, attribute).empty();
}

// These kinds are shown through a child control, so ShowPage must toggle them and Render writes no
// text for them.
bool IsLogo(const SCreditItem& line) {
    return line.type == SCreditItem::kLogo || line.type == SCreditItem::kTextLogo;
}

}  // namespace

CCreditsMenu::CCreditsMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent), mFrame(*this, MenuFamily::Profile) {
    AddMenuCommand(gameCore, L"CreditsBCOk", &CCreditsMenu::OnOk);
}

CCreditsMenu::~CCreditsMenu() {
    // Named with its class because a destructor does not dispatch to derived classes; it also runs
    // the base form's Release.
    CCreditsMenu::Release();
}

int CCreditsMenu::LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                               int extra) {
    // Comes first, since the steps below look up the form's children by name.
    const int result = CGUIForm::LoadProperty(element, modelFile, flags, extra);
    // Pages and gaps start afresh, so loading a second time does not append to the old pages or
    // keep their spacing.
    mPages.clear();
    mDyText = kDefaultDyText;
    mDyEmptyLine = kDefaultDyEmptyLine;
    ReadPages(qmxxml::FirstChildElementUpper(element, "Pages"), flags);
    // Needs the fonts read just before, because line heights come from them.
    LayoutPages();
    mPage = 0;
    mFrame.StartHidden();
    // Either button may be missing from the layout; Update tests both pointers.
    mBPlus = GetChild(L"BPlus");
    mBMinus = GetChild(L"BMinus");
    return result;
}

void CCreditsMenu::ReadPages(const TiXmlElement* pages, uint32_t flags) {
    // Without the element the window still opens and closes, only empty.
    if (pages == nullptr) {
        return;
    }
    mDyText = qmxxml::GetAttributeFloat(pages, "dy_text", mDyText);
    mDyEmptyLine = qmxxml::GetAttributeFloat(pages, "dy_empty_line", mDyEmptyLine);
    // May be null when there is no game core; the fonts are still passed on to LoadFont then.
    qmxcore::CRenderSystem* render = mGameCore ? mGameCore->GetRenderSystem() : nullptr;
    // A font that cannot be made stays empty; its lines then draw nothing.
    LoadFont(&mFontTitle, qmxxml::FirstChildElementUpper(pages, "FontTitle"), render, flags);
    LoadFont(&mFontText, qmxxml::FirstChildElementUpper(pages, "FontText"), render, flags);
    for (const TiXmlElement* page = qmxxml::IterateChildrenElementUpper(pages, "Page", nullptr);
         page != nullptr; page = qmxxml::IterateChildrenElementUpper(pages, "Page", page)) {
        TPage lines;
        for (const TiXmlElement* line = page->FirstChildElement(); line != nullptr;
             line = line->NextSiblingElement()) {
            ReadLine(line, lines);
        }
        // A page is kept even if none of its lines was usable, so it still takes its turn when
        // paging.
        mPages.push_back(std::move(lines));
    }
}

// Turns one XML element into a line of the page. An unknown name or a missing required attribute
// returns before the push, so a bad element costs that line and leaves the rest of the page
// intact.
void CCreditsMenu::ReadLine(const TiXmlElement* element, TPage& page) {
    SCreditItem line;
    if (!FindLineKind(element->Value(), line.type)) {
        return;
    }
    switch (line.type) {
        case SCreditItem::kLogo: {
            if (!HasText(element, "Name")) {
                return;
            }
            line.control = GetChild(qmxxml::GetAttributeText(element, "Name"));
            if (line.control) {
                // Hidden until ShowPage reaches its page; otherwise logos of several pages would
                // stand over each other. A name that finds no control leaves a null pointer, which
                // later code tests.
                line.control->SetVisible(0);
            }
            break;
        }
        case SCreditItem::kTextLogo: {
            if (!HasText(element, "NameText") || !HasText(element, "Name")) {
                return;
            }
            ReadTextKey(element, line.key, GetKeyText());
            line.text = TextOf(line.key);
            line.control = GetChild(qmxxml::GetAttributeText(element, "Name"));
            if (line.control) {
                // The control draws this text itself, so it needs its own copy, here and again
                // when the texts are reloaded.
                line.control->SetText(line.text);
                line.control->SetVisible(0);
            }
            break;
        }
        case SCreditItem::kEmptyLine:
            break;
        case SCreditItem::kDisiners:
            // Always the form's own section: the line has no KeyText of its own.
            if (!HasText(element, "NameText")) {
                return;
            }
            line.key.Set(GetKeyText(), qmxxml::GetAttributeText(element, "NameText"));
            line.text = TextOf(line.key);
            break;
        // Title, Text, TextLeft and TextRight: the key may name its own section, with the form's
        // as the default.
        default:
            if (!HasText(element, "NameText")) {
                return;
            }
            ReadTextKey(element, line.key, GetKeyText());
            line.text = TextOf(line.key);
            break;
    }
    page.push_back(std::move(line));
}

std::wstring CCreditsMenu::TextOf(const qmxgame::SInitInfoKeyText& key) const {
    return LookUpText(key.Section, key.Key);
}

void CCreditsMenu::LayoutPages() {
    for (TPage& page : mPages) {
        LayoutPage(page);
    }
}

// Works in two passes: the first adds up the heights so that each block can be centred, the second
// gives out the rectangles from the top down. Without TextRect there is nothing to centre on and
// the lines stay as they are.
void CCreditsMenu::LayoutPage(TPage& page) {
    const qmxgame::CGUIBaseObject* centre = GetChild(L"TextRect");
    if (centre == nullptr) {
        return;
    }
    const qmxgame::CGUIBaseObject* leftChild = GetChild(L"TextRectLeft");
    const qmxgame::CGUIBaseObject* rightChild = GetChild(L"TextRectRight");
    const qmxgame::CGUIBaseObject* disiners = GetChild(L"Disiners");
    const qmxcore::CRenderSystem* render = mGameCore ? mGameCore->GetRenderSystem() : nullptr;
    // Screen scale factors for the fixed pixel distances below; 1 leaves them unscaled when there
    // is no renderer.
    const float kw = render ? render->GetKW() : 1.0f;
    const float kh = render ? render->GetKH() : 1.0f;

    // The side columns stand 100 pixels outside their rectangles and the designers' line
    // 168 above its own: the layout's rectangles are drawn where the artist left room.
    const qmxmath::Rect2 rc = centre->GetRectRender2D();
    qmxmath::Rect2 rl = leftChild ? leftChild->GetRectRender2D() : qmxmath::Rect2();
    qmxmath::Rect2 rr = rightChild ? rightChild->GetRectRender2D() : qmxmath::Rect2();
    qmxmath::Rect2 rd = disiners ? disiners->GetRectRender2D() : qmxmath::Rect2();
    rl.x0 -= 100.0f * kw;
    rl.x1 -= 100.0f * kw;
    rr.x0 += 100.0f * kw;
    rr.x1 += 100.0f * kw;
    rd.y0 -= 168.0f * kh;
    rd.y1 -= 168.0f * kh;

    const float titleHeight = mFontTitle.GetHeight();
    const float textHeight = mFontText.GetHeight();
    const float titleStep = titleHeight - 7.0f * kh;
    const float textStep = textHeight + mDyText * kh;
    const float emptyStep = mDyEmptyLine * kh;

    float centreHeight = 0.0f;
    float leftHeight = 0.0f;
    float rightHeight = 0.0f;
    for (const SCreditItem& line : page) {
        switch (line.type) {
            case SCreditItem::kTitle:
                centreHeight += titleStep;
                break;
            case SCreditItem::kText:
                centreHeight += textStep;
                break;
            case SCreditItem::kTextLeft:
                leftHeight += textStep;
                break;
            case SCreditItem::kTextRight:
                rightHeight += textStep;
                break;
            case SCreditItem::kEmptyLine:
            // The designers' line is drawn in a rectangle of its own but still takes an empty
            // line's room in the centre block. The second pass must step by the same amount, or
            // the block would no longer be centred.
            case SCreditItem::kDisiners:
                centreHeight += emptyStep;
                break;
            default:
                // Logos keep the layout's places, and so does the rest of their page.
                return;
        }
    }
    // Both columns use the taller one's height so that their first lines start level. With heights
    // of 95 and 57, each begins 47.5 above the middle of its rectangle.
    const float columnHeight = std::max(leftHeight, rightHeight);

    // Centred and then raised by 70: a rectangle from 100 to 500 with 160 of text starts at 300 -
    // 80 - 70 = 150.
    float yCentre = (rc.y0 + rc.y1) / 2.0f - centreHeight / 2.0f - 70.0f;
    float yLeft = (rl.y0 + rl.y1) / 2.0f - columnHeight / 2.0f;
    float yRight = (rr.y0 + rr.y1) / 2.0f - columnHeight / 2.0f;

    // Size is taken from the rounded edges, so it agrees with the rectangle that is drawn.
    auto place = [](SCreditItem& line, float x0, float y0, float x1, float y1) {
        line.x0 = RoundFloat(x0);
        line.y0 = RoundFloat(y0);
        line.x1 = RoundFloat(x1);
        line.y1 = RoundFloat(y1);
        line.width = std::fabs(line.x1 - line.x0);
        line.height = std::fabs(line.y1 - line.y0);
        line.scaleX = 1.0f;
        line.scaleY = 1.0f;
    };
    for (SCreditItem& line : page) {
        switch (line.type) {
            case SCreditItem::kTitle:
                // The rectangle has the font's full height although the next line starts a smaller
                // step below it.
                place(line, rc.x0, yCentre, rc.x1, yCentre + titleHeight);
                yCentre += titleStep;
                break;
            case SCreditItem::kText:
                place(line, rc.x0, yCentre, rc.x1, yCentre + textHeight);
                yCentre += textStep;
                break;
            case SCreditItem::kTextLeft:
                place(line, rl.x0, yLeft, rl.x1, yLeft + textHeight);
                yLeft += textStep;
                break;
            case SCreditItem::kTextRight:
                place(line, rr.x0, yRight, rr.x1, yRight + textHeight);
                yRight += textStep;
                break;
            case SCreditItem::kEmptyLine:
                yCentre += emptyStep;
                break;
            case SCreditItem::kDisiners: {
                // Copied from the control's shifted rectangle without rounding, along with the
                // control's own scale; the vertical scale is its z component.
                line.x0 = rd.x0;
                line.y0 = rd.y0;
                line.x1 = rd.x1;
                line.y1 = rd.y1;
                line.width = std::fabs(rd.x1 - rd.x0);
                line.height = std::fabs(rd.y1 - rd.y0);
                const qmxmath::Vec3 scale =
                    disiners ? disiners->GetScale() : qmxmath::Vec3{1, 1, 1};
                line.scaleX = scale.x;
                line.scaleY = scale.z;
                yCentre += emptyStep;
                break;
            }
            default:
                break;
        }
    }
}

// Hides the old page's logos before showing the new one's. The order matters when both are the
// same page, as in a one-page list: reversed, its logos would end up hidden. Invalid page numbers
// are skipped, which covers an empty list.
void CCreditsMenu::ShowPage(int oldPage, int newPage) {
    if (IsValidPage(oldPage)) {
        for (const SCreditItem& line : mPages[oldPage]) {
            if (IsLogo(line) && line.control) {
                line.control->SetVisible(0);
            }
        }
    }
    if (IsValidPage(newPage)) {
        for (const SCreditItem& line : mPages[newPage]) {
            if (IsLogo(line) && line.control) {
                line.control->SetVisible(1);
            }
        }
    }
}

void CCreditsMenu::NextPage() {
    const int old = mPage;
    // Wraps round: with three pages, 2 is followed by 0. With no pages the result is 0 as well.
    mPage = mPage + 1 >= int(mPages.size()) ? 0 : mPage + 1;
    ShowPage(old, mPage);
}

void CCreditsMenu::PrevPage() {
    const int old = mPage;
    // Wraps the other way, from 0 to 2 with three pages. The size is made an int before
    // subtracting, so an empty list gives -1, which max turns into 0, and not a huge unsigned
    // number.
    mPage = mPage - 1 < 0 ? std::max(0, int(mPages.size()) - 1) : mPage - 1;
    ShowPage(old, mPage);
}

void CCreditsMenu::Show() {
    // The player always starts at the first page, whichever was shown when it closed.
    ShowPage(mPage, 0);
    mPage = 0;
    mFrame.Show();
    SetPosition3D(kShowPosition);
}

void CCreditsMenu::Hide() {
    mFrame.Hide();
}

// Shared by the OK command and the Escape key. It works on the global window and does nothing when
// that is null.
void CCreditsMenu::OnOk() {
    if (CreditsMenu == nullptr) {
        return;
    }
    CreditsMenu->Hide();
    // Goes back to where the credits were opened: the pause menu if ReturnState says so, else the
    // main menu.
    PendingMenuState = ReturnState == kScreenPause ? kScreenPause : kScreenMainMenu;
}

void CCreditsMenu::UpdateAnimation(float dt) {
    mFrame.UpdateAnimation(dt);
}

int CCreditsMenu::Update(float dt, qmxgame::CMouseCursor* cursor) {
    if (!mFrame.BeginUpdate(dt, cursor)) {
        return 0;
    }
    // The children must be updated before their events are read below; a click on OK also runs its
    // command in here.
    CGUIForm::Update(dt, cursor);
    if (mFrame.IsAnimating()) {
        // Leaving now keeps the page buttons and Escape from acting on a window that is already
        // closing.
        return 0;  // OK was clicked
    }
    // The event is a set of bits, so the press is tested with a mask and not by equality.
    if (mBPlus && (mBPlus->GetEvent() & qmxgame::GUI_EVENT_DOWN) != 0) {
        NextPage();
    }
    if (mBMinus && (mBMinus->GetEvent() & qmxgame::GUI_EVENT_DOWN) != 0) {
        PrevPage();
    }
    if (mFrame.IsKeyPressed(qmxcore::kVkEscape)) {
        OnOk();
    }
    return 0;
}

int CCreditsMenu::Render() {
    // The window is drawn first so that the text lands on top of it.
    const int result = CGUIForm::Render();
    qmxcore::CRenderSystem* render = mGameCore ? mGameCore->GetRenderSystem() : nullptr;
    // An empty credits list has no valid page, and this test keeps the loop below from indexing
    // it.
    if (render == nullptr || GetVisible() == 0 || !IsValidPage(mPage)) {
        return result;
    }
    // The stored rectangles pass through the window's matrix, so the text travels with the window
    // as it slides without a new layout.
    render->SetTransform2DWorld2D(GetWorldMatrix2D());
    // The lines fade in and out with the window they are written on.
    const auto alpha =
        static_cast<uint32_t>(std::lround(std::clamp(GetAlpha(), 0.0f, 1.0f) * 255.0f));
    // White, with the window's opacity in the top byte: an alpha of 0.5 gives 128 and the colour
    // 0x80FFFFFF.
    const uint32_t color = (alpha << 24) | 0x00FFFFFFu;
    for (const SCreditItem& line : mPages[mPage]) {
        const qmxmath::Rect2 rect(line.x0, line.y0, line.x1, line.y1);
        switch (line.type) {
            case SCreditItem::kTitle:
            case SCreditItem::kDisiners:
                render->Draw2DText2D(&mFontTitle, line.text, rect, kTextMode, -1, kCentred, color);
                break;
            case SCreditItem::kText:
                render->Draw2DText2D(&mFontText, line.text, rect, kTextMode, -1, kCentred, color);
                break;
            case SCreditItem::kTextLeft:
            case SCreditItem::kTextRight:
                render->Draw2DText2D(&mFontText, line.text, rect, kTextMode, -1, kColumn, color);
                break;
            // Logos have been drawn with the form's children, and empty lines have nothing to
            // draw.
            default:
                break;
        }
    }
    return result;
}

int CCreditsMenu::ReInit() {
    const int result = CGUIForm::ReInit();
    // Both fonts drop their atlas before the layout asks them for their heights again.
    mFontTitle.ResetAtlas();
    mFontText.ResetAtlas();
    LayoutPages();
    return result;
}

void CCreditsMenu::ReLoadTexts() {
    CGUIForm::ReLoadTexts();
    for (TPage& page : mPages) {
        for (SCreditItem& line : page) {
            // Logos and empty lines have no text key and nothing to look up.
            if (line.key.IsEmpty()) {
                continue;
            }
            line.text = TextOf(line.key);
            if (line.type == SCreditItem::kTextLogo && line.control) {
                line.control->SetText(line.text);
            }
        }
    }
    LayoutPages();
}

// Pages and button pointers are dropped before the base form is released, so no line or member
// still points to a child control afterwards. Update and Render cope with the emptied state
// through their null and page tests.
int CCreditsMenu::Release() {
    mFontTitle.Release();
    mFontText.Release();
    mPages.clear();
    mPage = 0;
    mBPlus = nullptr;
    mBMinus = nullptr;
    return CGUIForm::Release();
}
