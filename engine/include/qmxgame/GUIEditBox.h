#pragma once
// A one-line text entry. While focused (a click focuses it, or the window does) it takes
// the characters typed this frame up to its maximum length, Backspace removes the last
// one, Enter is reported (GUI_EVENT_RETURN); a blinking caret follows the text.
#include <string>

#include "qmxgame/GUIBaseObject.h"

namespace qmxgame {

class CGUIEditBox : public CGUIBaseObject {
public:
    // The limit when the layout gives none: the longest name a profile field holds.
    static constexpr int kDefaultMaxLength = 255;

    using CGUIBaseObject::CGUIBaseObject;
    int Create(const SGUIControlInfo& info, CGUIForm* form, uint32_t flags) override;
    int Update(float dt, CMouseCursor* cursor = nullptr) override;
    int RenderAlways() override;
    bool TakesFocus() const override { return true; }

    // Cut to the maximum length.
    void SetText(const std::wstring& text) override;
    void SetMaxLength(int length);
    int GetMaxLength() const { return mMaxLength; }
    bool IsCaretShown() const;
    // The end of the text that fits the box (all of it when it fits).
    std::wstring ShownText() const;

protected:
    void OnClick() override {}

private:
    int mMaxLength = kDefaultMaxLength;
    float mCaretClock = 0.0f;
};

}  // namespace qmxgame
