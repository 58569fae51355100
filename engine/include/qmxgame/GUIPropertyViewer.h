#pragma once
// A row made of views of template controls of a form, bound to a value of its own (a
// music track of the extras). The row shows each template at the row's position (the
// templates are laid out around the origin and moved by the row), without changing
// the template itself; views that take input pass their clicks on as the template's
// command, with the row as the sender.
//
// View types: 0 the template as it is; 3 a label showing the view's text (the value is a
// const wchar_t*); 8 a progress bar showing the float the value points to, read at every
// draw. Flags: the first shows the view, the second is not used, the third lets it take
// input.
#include <memory>
#include <string>
#include <vector>

#include "qmxgame/GUIBaseObject.h"

namespace qmxgame {

class CGUIPropertyViewerBase : public CGUIBaseObject {
public:
    explicit CGUIPropertyViewerBase(CGameCore* gameCore);
    ~CGUIPropertyViewerBase() override;

    int AddViewRaw(void* value, int type, CGUIBaseObject* view, int show, int reserved, int input);
    int Update(float dt, CMouseCursor* cursor = nullptr) override;
    int Render() override;
    int RenderAlways() override;
    int Release() override;
    size_t GetViewCount() const { return mViews.size(); }

protected:
    struct SView {
        void* value = nullptr;
        std::wstring text;  // type 3
        int type = 0;
        CGUIBaseObject* control = nullptr;  // borrowed template
        int show = 1;
        int input = 0;
        SPointerState pointer;  // this row's hover and press of the template
    };
    // Puts the template at the row and in the view's state; the returned object puts
    // it back.
    class CBorrow;

    std::vector<SView> mViews;
};

template <class T>
class CGUIPropertyViewer : public CGUIPropertyViewerBase {
public:
    explicit CGUIPropertyViewer(CGameCore* gameCore, T value = T())
        : CGUIPropertyViewerBase(gameCore), mValue(value) {}

    T GetValue() const { return mValue; }
    void SetValue(T value) { mValue = value; }
    int AddView(void* value, int type, CGUIBaseObject* view, int show, int reserved, int input) {
        return AddViewRaw(value, type, view, show, reserved, input);
    }

private:
    T mValue;
};

}  // namespace qmxgame
