/*
 * Lets the player type one line of text into a form control. Update takes keys and typed
 * characters while the box has focus and edits mText, raising events for a change or for Return.
 * RenderAlways then draws the tail of the text that fits, with a blinking caret. The length limit
 * holds for typing and for SetText alike.
 */
#include "qmxgame/GUIEditBox.h"

#include <cmath>

#include "qmxcore/Font.h"
#include "qmxcore/InputSystem.h"
#include "qmxgame/GameCore.h"

namespace qmxgame {

namespace {
constexpr float kCaretPeriod = 1.0f;  // seconds: half shown, half hidden
}

int CGUIEditBox::Create(const SGUIControlInfo& info, CGUIForm* form, uint32_t flags) {
    mMaxLength = info.maxLength > 0 ? info.maxLength : kDefaultMaxLength;
    return CGUIBaseObject::Create(info, form, flags);
}

void CGUIEditBox::SetMaxLength(int length) {
    mMaxLength = length > 0 ? length : kDefaultMaxLength;
    // Setting the text again cuts it to the new limit.
    SetText(mText);
}

void CGUIEditBox::SetText(const std::wstring& text) {
    mText = text.size() > size_t(mMaxLength) ? text.substr(0, size_t(mMaxLength)) : text;
}

bool CGUIEditBox::IsCaretShown() const {
    return HasFocus() && std::fmod(mCaretClock, kCaretPeriod) < kCaretPeriod * 0.5f;
}

int CGUIEditBox::Update(float dt, CMouseCursor* cursor) {
    // Runs before the focus test, so a box without focus still handles the pointer.
    UpdatePointer(cursor);
    qmxcore::CInputSystem* input = mGameCore ? mGameCore->GetInputSystem() : nullptr;
    if (!mVisible || !mEnable || !input || !HasFocus()) {
        return 0;
    }
    mCaretClock = std::fmod(mCaretClock + std::max(dt, 0.0f), kCaretPeriod);
    const std::wstring before = mText;
    if (input->IsVKey(qmxcore::kVkBack, qmxcore::kInputDown) && !mText.empty()) {
        mText.pop_back();
    }
    for (wchar_t c : input->GetTypedText()) {
        // Control characters (Backspace, Enter, Tab arrive as keys) are not text.
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) {
            continue;
        }
        if (int(mText.size()) < mMaxLength) {
            mText.push_back(c);
        }
    }
    if (input->IsVKey(qmxcore::kVkReturn, qmxcore::kInputDown)) {
        mEvent |= GUI_EVENT_RETURN;
    }
    // Compares whole texts: a Backspace and the same letter typed again in one frame raise no
    // change.
    if (mText != before) {
        mEvent |= GUI_EVENT_CHANGE;
        // Restarting the clock puts the caret in its shown half right after an edit.
        mCaretClock = 0.0f;
    }
    return 0;
}

std::wstring CGUIEditBox::ShownText() const {
    // A name wider than the box shows its end, where the caret is: the box never
    // overflows. Measured with the caret, so the text stays put while it blinks.
    const qmxcore::CFont* font = GetFont();
    const float room = GetRectRender2D(0, 1).Width();
    size_t first = 0;
    if (font && room > 0.0f) {
        // With room for four characters of equal width, "ABCDE" is shown as "CDE" plus the caret.
        while (first < mText.size() && font->GetLineWidth(mText.substr(first) + L"|") > room) {
            ++first;
        }
    }
    return mText.substr(first);
}

int CGUIEditBox::RenderAlways() {
    RenderModel(L"");
    const std::wstring shown = ShownText();
    RenderText(IsCaretShown() ? shown + L"|" : shown, mLocalRect, mAlign, 0,
               mEnable ? mColor : mColorDisable);
    return 0;
}

}  // namespace qmxgame
