/*
 * Shows a form made of named parts as a message box that fits its size to its texts, and reports
 * which button closed it. The setters only store values; VisibleBox then runs Layout, which
 * measures and places the parts, and shows the box. UpdateBox is called while it is open and gives
 * a non-zero result once, in the call that also hides it. The parts are found by name in
 * FindParts, and each may be missing, so the code tests them before use.
 */
#include "qmxgame/GUIMessageBox.h"

#include <algorithm>

#include "qmxcore/Font.h"
#include "qmxgame/GUICheckBox.h"
#include "qmxxml/XmlUpper.h"

namespace qmxgame {

using qmxmath::Rect2;

namespace {

struct STextBlock {
    float width = 0.0f;
    float height = 0.0f;
};

// Gives the size of the text once wrapped. No font or no text gives a zero block, which Layout
// takes as a section that is not there.
STextBlock Measure(qmxcore::CFont* font, const std::wstring& text, int wrap, float maxLength) {
    STextBlock block;
    if (!font || text.empty()) {
        return block;
    }
    std::vector<std::wstring> lines = font->WrapText(text, wrap ? maxLength : 0.0f);
    for (const std::wstring& line : lines) {
        block.width = std::max(block.width, font->GetLineWidth(line));
    }
    // The last line counts with the font's height and those above it with the line height: three
    // lines with a height of 20 and a line height of 24 take 20 + 2 * 24 = 68.
    block.height = font->GetHeight() + float(lines.size() - 1) * font->GetLineHeight();
    return block;
}

// The rectangle lies about the origin with its top edge first, so its centre is zero and PlacePart
// moves it straight to the wanted point.
Rect2 Centred(float width, float height) {
    return Rect2(-width * 0.5f, height * 0.5f, width * 0.5f, -height * 0.5f);
}

}  // namespace

CGUIMessageBox::CGUIMessageBox(CGameCore* gameCore, CGUIForm* parent) : CGUIForm(gameCore, parent) {
    mKind = EGUIControlKind::MessageBox;
    mVisible = 0;
}

int CGUIMessageBox::Load(TiXmlElement* element, uint32_t flags, int extra) {
    return Load(element, nullptr, flags, extra);
}

int CGUIMessageBox::Load(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                         int extra) {
    if (element && mPath.empty()) {
        mPath = L"MessageBox";
    }
    int result = CGUIForm::Load(element, modelFile, flags, extra);
    // Set after the form's own load, so that the box ends up hidden and of this kind whatever that
    // load left in these fields.
    mKind = EGUIControlKind::MessageBox;
    mVisible = 0;
    return result;
}

int CGUIMessageBox::LoadProperty(TiXmlElement* element, const wchar_t* /*modelFile*/,
                                 uint32_t /*flags*/, int /*extra*/) {
    SGUIControlInfo info;
    ReadGUIControl(element, EGUIControlKind::MessageBox, info);
    // The width and height read here are lower limits, not the size: Layout grows the box beyond
    // them when the content needs it.
    mMargin = info.margin;
    mMinWidth = info.width;
    mMinHeight = info.height;
    mPosition = qmxmath::Vec3{info.x, 0.0f, info.z};
    UpdateTempMatrix();
    FindParts();
    return 0;
}

int CGUIMessageBox::Create(const SGUIControlInfo& info, CGUIForm* form, uint32_t flags) {
    CGUIBaseObject::Create(info, form, flags);
    // The box takes its context from the owning form, which must not be null, and then becomes the
    // form of its own parts. Both happen before AddControl makes the children, and FindParts has
    // to wait until they exist.
    CopyContext(*form);
    mForm = this;
    mKind = EGUIControlKind::MessageBox;
    mLoadFlags = flags;
    mLocalRect = Rect2();
    for (const SGUIControlInfo& part : info.children) {
        AddControl(part);
    }
    mMargin = info.margin;
    mMinWidth = info.width;
    mMinHeight = info.height;
    FindParts();
    mVisible = 0;
    return 0;
}

// Must run again whenever the children are replaced, as the pointers it stores are plain ones into
// them.
void CGUIMessageBox::FindParts() {
    mPartBack = GetChild(L"Back");
    mPartTitle = GetChild(L"Title");
    mPartText = GetChild(L"Text");
    mPartOk = GetChild(L"BOk");
    mPartCancel = GetChild(L"BCancel");
    mPartClose = GetChild(L"BClose");
    // A part of this name that is not a check box counts as missing.
    mPartCheck = dynamic_cast<CGUICheckBox*>(GetChild(L"Check"));
    mPartCheckText = GetChild(L"CheckText");
    if (mPartBack) {
        // The background's size as loaded. Layout works out its scale from this and not from the
        // last layout, so showing the box again does not add one stretch to another.
        mBackRest = mPartBack->GetLocalRect();
    }
    mFocus = nullptr;
}

// Empties the texts and hides the box. The wrap flags and maximum lengths stay, and with an empty
// font name Layout leaves the part's present font in place.
void CGUIMessageBox::Clear() {
    mTextValue.clear();
    mTitleValue.clear();
    mTextFont.clear();
    mTitleFont.clear();
    mOkText.clear();
    mCancelText.clear();
    mCloseText.clear();
    mHasCheck = 0;
    mCheckText.clear();
    if (mPartCheck) {
        mPartCheck->SetCheck(0);
    }
    CloseBox();
}

// Takes effect at the next Layout, so a box already on screen does not change at once. A maximum
// length of zero or less becomes 400; the title uses 300.
void CGUIMessageBox::SetText3D(const std::wstring& text, int wrap, const std::wstring& font,
                               float maxLength) {
    mTextValue = text;
    mTextWrap = wrap;
    mTextFont = font;
    mTextMax = maxLength > 0.0f ? maxLength : 400.0f;
}

void CGUIMessageBox::SetTitle3D(const std::wstring& title, int wrap, const std::wstring& font,
                                float maxLength) {
    mTitleValue = title;
    mTitleWrap = wrap;
    mTitleFont = font;
    mTitleMax = maxLength > 0.0f ? maxLength : 300.0f;
}

void CGUIMessageBox::SetButtonProperty(const std::wstring& ok, const std::wstring& cancel,
                                       const std::wstring& close) {
    mOkText = ok;
    mCancelText = cancel;
    mCloseText = close;
}

void CGUIMessageBox::SetCheckProperty(int hasCheck, const std::wstring& text) {
    mHasCheck = hasCheck ? 1 : 0;
    mCheckText = text;
}

// Moves the part so that the centre of its rectangle, not its origin, lands on the point: a centre
// at x 10 and a target of 100 give position 90. The rectangle must have its final size before this
// is called.
void CGUIMessageBox::PlacePart(CGUIBaseObject* part, float centreX, float centreZ) {
    qmxmath::Vec2 centre = part->GetLocalRect().Center();
    part->SetPosition3D(qmxmath::Vec3{centreX - centre.x, 0.0f, centreZ - centre.y});
}

// Works in three passes: measure each section, derive the size of the box from them, then place
// the sections from the top down. The fonts are set first because Measure reads them from the
// parts.
void CGUIMessageBox::Layout() {
    const float m = mMargin;
    const float gap = m * 0.5f;
    if (mPartText && !mTextFont.empty()) {
        mPartText->SetFont(GetFont(SGUIFontRef{mTextFont, 0, 1}));
    }
    if (mPartTitle && !mTitleFont.empty()) {
        mPartTitle->SetFont(GetFont(SGUIFontRef{mTitleFont, 0, 1}));
    }
    STextBlock title = mPartTitle
                           ? Measure(mPartTitle->GetFont(), mTitleValue, mTitleWrap, mTitleMax)
                           : STextBlock();
    STextBlock text =
        mPartText ? Measure(mPartText->GetFont(), mTextValue, mTextWrap, mTextMax) : STextBlock();

    // The check box row: the box, a gap and its caption.
    const bool check = mHasCheck && mPartCheck;
    STextBlock checkCaption;
    float checkW = 0.0f, checkH = 0.0f;
    if (check) {
        if (mPartCheckText) {
            checkCaption = Measure(mPartCheckText->GetFont(), mCheckText, 0, 0.0f);
        }
        // The gap counts only beside a caption: a box 16 wide, a gap of 5 and a caption of 60 give
        // 81, while the box alone gives 16.
        checkW = mPartCheck->GetLocalRect().Width() +
                 (checkCaption.width > 0.0f ? gap + checkCaption.width : 0.0f);
        checkH = std::max(mPartCheck->GetLocalRect().Height(), checkCaption.height);
    }

    // Buttons with a caption show; without any caption the close button stands alone.
    struct SButton {
        CGUIBaseObject* part;
        const std::wstring* caption;
    };
    SButton buttons[] = {
        {mPartOk, &mOkText}, {mPartCancel, &mCancelText}, {mPartClose, &mCloseText}};
    // Tested over the three captions before the loop, since whether the close button shows without
    // one depends on the others too.
    const bool anyCaption = !mOkText.empty() || !mCancelText.empty() || !mCloseText.empty();
    std::vector<CGUIBaseObject*> shown;
    for (SButton& button : buttons) {
        if (!button.part) {
            continue;
        }
        bool show = !button.caption->empty() || (!anyCaption && button.part == mPartClose);
        button.part->SetVisible(show ? 1 : 0);
        button.part->SetText(*button.caption);
        if (show) {
            shown.push_back(button.part);
        }
    }
    float rowW = 0.0f, rowH = 0.0f;
    for (CGUIBaseObject* button : shown) {
        rowW += button->GetLocalRect().Width();
        rowH = std::max(rowH, button->GetLocalRect().Height());
    }
    if (!shown.empty()) {
        rowW += gap * float(shown.size() - 1);
    }

    const float contentW = std::max({title.width, text.width, checkW, rowW});
    // The widest section decides: with a margin of 10 and sections of 80, 200 and 150 the box is
    // 220 wide, unless the minimum is larger.
    const float width = std::max(mMinWidth, contentW + 2.0f * m);
    float sections = 0.0f;
    int count = 0;
    // Empty sections take neither height nor a gap. Title 20, text 60 and buttons 30 with a margin
    // of 10 and a gap of 5 give 20 + 110 + 2 * 5 = 140.
    for (float h : {title.height, text.height, checkH, rowH}) {
        if (h > 0.0f) {
            sections += h;
            ++count;
        }
    }
    const float height =
        std::max(mMinHeight, 2.0f * m + sections + gap * float(std::max(count - 1, 0)));

    // The alignment says which point of the box sits at its origin. For a width of 200 the left
    // edge is at 0, -100 or -200, which puts the left edge, middle or right edge there. Vertically
    // 0 is the top edge, 4 the middle and 8 the bottom edge.
    const float x0 = mHorizontal == 0 ? 0.0f : (mHorizontal == 1 ? -width * 0.5f : -width);
    const float top = mVertical == 0 ? 0.0f : (mVertical == 4 ? height * 0.5f : height);
    mLocalRect = Rect2(x0, top, x0 + width, top - height);
    const float centreX = x0 + width * 0.5f;

    // The size test keeps the divisions below from dividing by zero.
    if (mPartBack && mBackRest.Width() > 0.0f && mBackRest.Height() > 0.0f) {
        const float sx = width / mBackRest.Width();
        const float sz = height / mBackRest.Height();
        mPartBack->SetScale(qmxmath::Vec3{sx, 1.0f, sz});
        qmxmath::Vec2 rest = mBackRest.Center();
        // Scaling also moves the background's own centre: one at x 5 scaled by 2 ends up at 10, so
        // the scaled centre is what gets subtracted.
        mPartBack->SetPosition3D(
            qmxmath::Vec3{centreX - rest.x * sx, 0.0f, (top - height * 0.5f) - rest.y * sz});
    }
    // The z of the next section's top edge. It goes down only for sections that show, matching the
    // height summed above. When the minimum height is larger than the content, the spare room is
    // left at the bottom.
    float z = top - m;
    if (mPartTitle) {
        mPartTitle->SetVisible(title.height > 0.0f ? 1 : 0);
        mPartTitle->SetText(mTitleValue);
        mPartTitle->SetWrap(mTitleWrap);
        mPartTitle->SetLocalRect(Centred(title.width, title.height));
        if (title.height > 0.0f) {
            PlacePart(mPartTitle, centreX, z - title.height * 0.5f);
            z -= title.height + gap;
        }
    }
    if (mPartText) {
        mPartText->SetVisible(text.height > 0.0f ? 1 : 0);
        mPartText->SetText(mTextValue);
        mPartText->SetWrap(mTextWrap);
        // Exactly as wide as the widest wrapped line: wrapping again at that width gives
        // the same lines.
        mPartText->SetLocalRect(Centred(text.width, text.height));
        if (text.height > 0.0f) {
            PlacePart(mPartText, centreX, z - text.height * 0.5f);
            z -= text.height + gap;
        }
    }
    if (mPartCheck) {
        mPartCheck->SetVisible(check ? 1 : 0);
    }
    if (mPartCheckText) {
        mPartCheckText->SetVisible(check && checkCaption.width > 0.0f ? 1 : 0);
        mPartCheckText->SetText(mCheckText);
        mPartCheckText->SetLocalRect(Centred(checkCaption.width, checkCaption.height));
    }
    if (check) {
        // The box and its caption are centred as one unit, and each is centred on the height of
        // the row.
        float left = centreX - checkW * 0.5f;
        float boxW = mPartCheck->GetLocalRect().Width();
        PlacePart(mPartCheck, left + boxW * 0.5f, z - checkH * 0.5f);
        if (mPartCheckText && checkCaption.width > 0.0f) {
            PlacePart(mPartCheckText, left + boxW + gap + checkCaption.width * 0.5f,
                      z - checkH * 0.5f);
        }
        z -= checkH + gap;
    }
    // Buttons run from left to right in the order OK, cancel, close, and hidden ones leave no
    // hole.
    float x = centreX - rowW * 0.5f;
    for (CGUIBaseObject* button : shown) {
        float w = button->GetLocalRect().Width();
        PlacePart(button, x + w * 0.5f, z - rowH * 0.5f);
        x += w + gap;
    }
}

// A horizontal value out of range goes to the nearest end, and an unknown vertical one becomes 4,
// the middle. Layout runs before the box turns visible, so it is not shown with an old size.
void CGUIMessageBox::VisibleBox(int horizontal, int vertical) {
    mHorizontal = std::clamp(horizontal, 0, 2);
    mVertical = vertical == 0 || vertical == 4 || vertical == 8 ? vertical : 4;
    Layout();
    ClearState();
    mVisible = 1;
}

void CGUIMessageBox::CloseBox() {
    mVisible = 0;
    ClearState();
}

int CGUIMessageBox::GetCheck() const {
    return mPartCheck ? mPartCheck->GetCheck() : 0;
}

// Returns 0 while the box is hidden or no button was clicked. Otherwise the result joins the
// button's value with MSGBOX_CLOSED and, if ticked, MSGBOX_CHECKED. The form's update must come
// first, as it is the children's events that are read after it. If several buttons report a click,
// OK goes before cancel and cancel before close.
int CGUIMessageBox::UpdateBox(float dt, CMouseCursor* cursor) {
    if (!mVisible) {
        return 0;
    }
    CGUIForm::Update(dt, cursor);
    int result = 0;
    if (mPartOk && mPartOk->GetVisible() && (mPartOk->GetEvent() & GUI_EVENT_CLICK)) {
        result = MSGBOX_OK;
    } else if (mPartCancel && mPartCancel->GetVisible() &&
               (mPartCancel->GetEvent() & GUI_EVENT_CLICK)) {
        result = MSGBOX_CANCEL;
    } else if (mPartClose && mPartClose->GetVisible() &&
               (mPartClose->GetEvent() & GUI_EVENT_CLICK)) {
        result = MSGBOX_CLOSE;
    }
    if (result == 0) {
        return 0;
    }
    result |= MSGBOX_CLOSED;
    if (GetCheck()) {
        result |= MSGBOX_CHECKED;
    }
    CloseBox();
    return result;
}

int CGUIMessageBox::Update(float dt, CMouseCursor* cursor) {
    return UpdateBox(dt, cursor);
}

int CGUIMessageBox::Render() {
    if (!mVisible) {
        return 0;
    }
    return RenderAlways();
}

int CGUIMessageBox::RenderAlways() {
    for (const auto& child : mChildren) {
        child->Render();
    }
    return 0;
}

int CGUIMessageBox::ReInit() {
    CGUIForm::ReInit();
    // The sizes measured earlier may no longer hold. A hidden box can skip this because VisibleBox
    // lays it out anyway.
    if (mVisible) {
        Layout();
    }
    return 0;
}

void CGUIMessageBox::ReLoadTexts() {
    // The parts' own keys; the box's texts are its caller's and come again through it.
    for (const auto& child : mChildren) {
        child->ReLoadTexts();
    }
    if (mVisible) {
        Layout();
    }
}

}  // namespace qmxgame
