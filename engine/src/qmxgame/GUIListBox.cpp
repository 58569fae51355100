/*
 * Keeps a list of text rows with at most one selected, and draws the part of it that fits the
 * control's rectangle. Two numbers drive it: mSelect, the selected index or -1, and mFirst, the
 * item drawn in the top row. Update turns presses, the wheel and keys into changes of these, and
 * RenderAlways draws from them. Both take the row size from GetRowHeight, so a press lands on the
 * row that is seen there.
 */
#include "qmxgame/GUIListBox.h"

#include <algorithm>
#include <cmath>

#include "qmxcore/Font.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/WideText.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/StaticObject3D.h"

namespace qmxgame {

namespace {
constexpr float kDefaultRowHeight = 24.0f;
constexpr float kMaxRows = 100000.0f;
}  // namespace

int CGUIListBox::Create(const SGUIControlInfo& info, CGUIForm* form, uint32_t flags) {
    int result = CGUIBaseObject::Create(info, form, flags);
    mRowHeight = info.rowHeight;
    mColorSelect = info.colorSelect;
    return result;
}

// A positive height from the control info wins, then the font's line height, then the default of
// 24, so the result is above zero and can be divided by.
float CGUIListBox::GetRowHeight() const {
    if (mRowHeight > 0.0f) {
        // At least a unit, so a list's row count stays a count.
        return std::max(mRowHeight, 1.0f);
    }
    float line = mFont ? mFont->GetLineHeight() : 0.0f;
    return line > 0.0f ? line : kDefaultRowHeight;
}

int CGUIListBox::GetVisibleRows() const {
    float rows = std::floor(mLocalRect.Height() / GetRowHeight());
    // A rectangle 100 high with rows of 24 gives 4.17, so 4 whole rows. The lower bound keeps one
    // row in a list shorter than a row, and the upper one keeps the float within int range before
    // the cast.
    return int(std::clamp(rows, 1.0f, kMaxRows));
}

int CGUIListBox::AddItem(const std::wstring& text) {
    mItems.push_back(text);
    return int(mItems.size()) - 1;
}

bool CGUIListBox::DeleteItem(int index) {
    if (index < 0 || index >= int(mItems.size())) {
        return false;
    }
    mItems.erase(mItems.begin() + index);
    // The selection stays with its text: with item 5 selected, deleting item 2 makes it 4, and
    // deleting item 5 itself clears it.
    if (mSelect == index) {
        mSelect = -1;
    } else if (mSelect > index) {
        --mSelect;
    }
    // Pulls the view back when the end of the list has moved up. With 4 visible rows and mFirst at
    // 6, going from 10 items to 9 lowers mFirst to 5, so no blank row opens at the bottom.
    mFirst = std::clamp(mFirst, 0, std::max(0, int(mItems.size()) - GetVisibleRows()));
    return true;
}

void CGUIListBox::ClearItems() {
    mItems.clear();
    mSelect = -1;
    mFirst = 0;
}

// The result is a reference into the list, so it must not be kept across a call that adds, deletes
// or clears items.
const std::wstring& CGUIListBox::GetItemText(int index) const {
    if (index < 0 || index >= int(mItems.size())) {
        return mEmpty;
    }
    return mItems[size_t(index)];
}

int CGUIListBox::FindItem(const std::wstring& text) const {
    for (size_t i = 0; i < mItems.size(); ++i) {
        if (qmxcore::EqualNoCase(mItems[i], text)) {
            return int(i);
        }
    }
    return -1;
}

// An index of -1 is accepted and clears the selection; others out of range change nothing. No
// GUI_EVENT_CHANGE is raised here, only by Update.
void CGUIListBox::SetSelect(int index) {
    if (index < -1 || index >= int(mItems.size())) {
        return;
    }
    mSelect = index;
    ScrollToSelection();
}

// Scrolls by the least that brings the selection into view. With 4 rows and mFirst at 0, selecting
// item 6 sets mFirst to 3, which shows items 3 to 6.
void CGUIListBox::ScrollToSelection() {
    if (mSelect < 0) {
        return;
    }
    const int rows = GetVisibleRows();
    if (mSelect < mFirst) {
        mFirst = mSelect;
    } else if (mSelect >= mFirst + rows) {
        mFirst = mSelect - rows + 1;
    }
}

int CGUIListBox::Update(float /*dt*/, CMouseCursor* cursor) {
    UpdatePointer(cursor);
    qmxcore::CInputSystem* input = mGameCore ? mGameCore->GetInputSystem() : nullptr;
    if (!mVisible || !mEnable || !input) {
        return 0;
    }
    const int before = mSelect;
    if (mEvent & GUI_EVENT_DOWN) {
        qmxmath::Vec3 point, local;
        if (CursorPoint(cursor, point) && ToLocal(point, local)) {
            // Rows count down from the top edge: top 50, row height 20 and local z 5 give 45 / 20
            // = 2.25, so row 2. A point just above the top floors to -1 and is refused below,
            // where a plain cast would make it row 0.
            int row = int(
                std::floor((std::max(mLocalRect.y0, mLocalRect.y1) - local.z) / GetRowHeight()));
            int index = mFirst + row;
            if (row >= 0 && index < int(mItems.size())) {
                mSelect = index;
            }
        }
    }
    // The wheel moves the view one row per update whatever the size of the delta, and leaves the
    // selection alone, which may scroll out of sight.
    if (mOver && input->GetWheelDelta() != 0) {
        int maxFirst = std::max(0, int(mItems.size()) - GetVisibleRows());
        mFirst = std::clamp(mFirst - (input->GetWheelDelta() > 0 ? 1 : -1), 0, maxFirst);
    }
    if (HasFocus()) {
        // With nothing selected Up does nothing, while Down goes from -1 to the first item.
        if (input->IsVKey(qmxcore::kVkUp, qmxcore::kInputDown) && mSelect > 0) {
            --mSelect;
        }
        if (input->IsVKey(qmxcore::kVkDown, qmxcore::kInputDown) &&
            mSelect + 1 < int(mItems.size())) {
            ++mSelect;
        }
        if (input->IsVKey(qmxcore::kVkReturn, qmxcore::kInputDown)) {
            mEvent |= GUI_EVENT_RETURN;
        }
        if (input->IsVKey(qmxcore::kVkEscape, qmxcore::kInputDown)) {
            mEvent |= GUI_EVENT_ESCAPE;
        }
        // The key only reports; the item stays until someone calls DeleteItem. The index sent with
        // the command can be -1.
        if (input->IsVKey(qmxcore::kVkDelete, qmxcore::kInputDown)) {
            mEvent |= GUI_EVENT_DELETE;
            if (!mCommand.empty()) {
                RequestCommand(mCommand, GUI_EVENT_DELETE, mSelect);
            }
        }
    }
    // Compared once after pointer and keys, so moves that cancel out within one update raise no
    // change.
    if (mSelect != before) {
        mEvent |= GUI_EVENT_CHANGE;
        ScrollToSelection();
    }
    return 0;
}

int CGUIListBox::RenderAlways() {
    RenderModel(L"");
    const float rowHeight = GetRowHeight();
    const float top = std::max(mLocalRect.y0, mLocalRect.y1);
    const int rows = GetVisibleRows();
    for (int row = 0; row < rows; ++row) {
        int index = mFirst + row;
        if (index >= int(mItems.size())) {
            break;
        }
        qmxmath::Rect2 rect(mLocalRect.x0, top - float(row) * rowHeight, mLocalRect.x1,
                            top - float(row + 1) * rowHeight);
        if (index == mSelect) {
            // The highlight is drawn for the first row and moved down to this one.
            RenderModel(GetModel(L"select"),
                        qmxmath::Mat4::Translation(0.0f, 0.0f, -float(row) * rowHeight));
        }
        RenderText(mItems[size_t(index)], rect, mAlign, 0,
                   index == mSelect ? mColorSelect : (mEnable ? mColor : mColorDisable));
    }
    return 0;
}

}  // namespace qmxgame
