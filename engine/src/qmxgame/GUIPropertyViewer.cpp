/*
 * Lets a row show and update controls that serve as templates, so that one control can stand for
 * many rows. Each view joins a control with a value and with pointer state of its own. For every
 * update or draw a CBorrow dresses the control as this row's and puts its former state back
 * afterwards. Commands raised by a control are run by Update in the row's name.
 */
#include "qmxgame/GUIPropertyViewer.h"

#include "qmxcore/DebugLog.h"
#include "qmxgame/GUIForm.h"
#include "qmxgame/GUIProgressBar.h"
#include "qmxgame/GameCore.h"

namespace qmxgame {

// Lends the control to a view for one scope. The initialisers save the control's state before the
// constructor body changes it, and the destructor restores it however the scope is left. The view
// is held by reference, so the list of views must not change meanwhile.
class CGUIPropertyViewerBase::CBorrow {
public:
    CBorrow(const CGUIPropertyViewerBase& row, SView& view)
        : mView(view),
          mPosition(view.control->GetPosition3D()),
          mVisible(view.control->GetVisible()),
          mPointer(view.control->GetPointerState()),
          mText(view.control->GetText()) {
        CGUIBaseObject& control = *view.control;
        // The template's position is an offset within the row: 10 in a row at 100 puts the control
        // at 110.
        control.SetPosition3D(mPosition + row.GetPosition3D());
        control.SetVisible(row.GetVisible() && view.show);
        // Each view has its own pointer state; with the control's shared one, a press on one row
        // would carry over to the others.
        control.SetPointerState(view.pointer);
        if (view.type == 3) {
            control.SetText(view.text);
        } else if (view.type == 8 && view.value) {
            if (auto* bar = dynamic_cast<CGUIProgressBar*>(&control)) {
                mProgress = bar->GetProgress();
                bar->SetProgress(*static_cast<const float*>(view.value));
            }
        }
    }
    ~CBorrow() {
        CGUIBaseObject& control = *mView.control;
        // Must be read before the control's own state is put back below, or what this update
        // changed would be lost.
        mView.pointer = control.GetPointerState();
        if (mView.type == 8) {
            if (auto* bar = dynamic_cast<CGUIProgressBar*>(&control)) {
                bar->SetProgress(mProgress);
            }
        }
        if (mView.type == 3) {
            control.SetText(mText);
        }
        control.SetPointerState(mPointer);
        control.SetVisible(mVisible);
        control.SetPosition3D(mPosition);
    }
    CBorrow(const CBorrow&) = delete;
    CBorrow& operator=(const CBorrow&) = delete;

private:
    SView& mView;
    qmxmath::Vec3 mPosition;
    int mVisible;
    SPointerState mPointer;
    std::wstring mText;
    float mProgress = 0.0f;
};

CGUIPropertyViewerBase::CGUIPropertyViewerBase(CGameCore* gameCore)
    : CGUIBaseObject(gameCore, nullptr) {}

CGUIPropertyViewerBase::~CGUIPropertyViewerBase() = default;

// The type decides how the untyped value is read: 3 takes it here as a wide string, 8 reads it as
// a float at each borrow, so that float must live as long as the view. Returns the view's index,
// or -1 without a control.
int CGUIPropertyViewerBase::AddViewRaw(void* value, int type, CGUIBaseObject* view, int show,
                                       int /*reserved*/, int input) {
    if (!view) {
        return -1;
    }
    SView added;
    added.value = value;
    added.type = type;
    added.control = view;
    added.show = show;
    added.input = input;
    if (type == 3 && value) {
        added.text = static_cast<const wchar_t*>(value);
    }
    mViews.push_back(std::move(added));
    return int(mViews.size()) - 1;
}

int CGUIPropertyViewerBase::Update(float dt, CMouseCursor* cursor) {
    mEvent = 0;
    if (!mVisible) {
        return 0;
    }
    for (SView& view : mViews) {
        if (!view.input || !view.show) {
            continue;
        }
        std::wstring name;
        SCommandEvent event;
        bool run = false;
        {
            // The inner scope ends the loan before the command runs, so the command finds the
            // template restored, and no destructor touches the row after it.
            CBorrow borrow(*this, view);
            view.control->Update(dt, cursor);
            mEvent |= view.control->GetEvent();
            run = view.control->TakeCommand(name, event);
        }
        // At most one command runs per call; the views after it wait for the next update.
        if (run) {
            // The row, not the template, is the sender: the command finds its value.
            event.sender = this;
            CGUIForm* form = view.control->GetForm();
            CScriptFunctions* commands = form ? form->GetScriptFunctions() : nullptr;
            if (!commands || !commands->RunCommand(name, event)) {
                qmxcore::LogMessage(qmxcore::ELogSeverity::Warning,
                                    "engine/qmxgame/GUIPropertyViewer", __LINE__,
                                    L"No find command %s", name.c_str());
            }
            // The command may have released this row: touch nothing of it any more.
            return 0;
        }
    }
    return 0;
}

int CGUIPropertyViewerBase::Render() {
    return mVisible ? RenderAlways() : 0;
}

int CGUIPropertyViewerBase::RenderAlways() {
    for (SView& view : mViews) {
        if (!view.show) {
            continue;
        }
        CBorrow borrow(*this, view);
        view.control->Render();
    }
    return 0;
}

int CGUIPropertyViewerBase::Release() {
    // Drops only the views; the controls they point to are not released here.
    mViews.clear();
    return CGUIBaseObject::Release();
}

}  // namespace qmxgame
