#pragma once
// A list of texts, one per row of RowHeight (the font's line height when the layout gives
// none), with a selection drawn with the "Select" picture moved to its row. A click
// selects a row; while focused, Up and Down move the selection, Enter and Esc are
// reported (GUI_EVENT_RETURN, GUI_EVENT_ESCAPE) and Delete runs the list's command with
// the values (GUI_EVENT_DELETE, selected index or -1).
#include <string>
#include <vector>

#include "qmxgame/GUIBaseObject.h"

namespace qmxgame {

class CGUIListBox : public CGUIBaseObject {
public:
    using CGUIBaseObject::CGUIBaseObject;
    int Create(const SGUIControlInfo& info, CGUIForm* form, uint32_t flags) override;
    int Update(float dt, CMouseCursor* cursor = nullptr) override;
    int RenderAlways() override;
    bool TakesFocus() const override { return true; }

    int AddItem(const std::wstring& text);
    bool DeleteItem(int index);
    void ClearItems();
    int GetItemCount() const { return int(mItems.size()); }
    // Empty for an index out of range.
    const std::wstring& GetItemText(int index) const;
    // The first item equal to the text ignoring A-Z case; -1 when none.
    int FindItem(const std::wstring& text) const;
    // -1 clears the selection; other indexes out of range change nothing.
    void SetSelect(int index);
    int GetSelect() const { return mSelect; }
    int GetFirstVisible() const { return mFirst; }
    int GetVisibleRows() const;
    float GetRowHeight() const;

protected:
    void OnClick() override {}

private:
    void ScrollToSelection();

    std::vector<std::wstring> mItems;
    std::wstring mEmpty;
    int mSelect = -1;
    int mFirst = 0;
    float mRowHeight = 0.0f;
    uint32_t mColorSelect = 0xFFFFFF00;
};

}  // namespace qmxgame
