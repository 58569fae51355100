#pragma once
// What every control and every form is: an object of the 2D interface (or, for scene
// forms, of the scene) with pictures from the form's model file, a hit area (a click mesh
// of the form's click-mesh file, or its rectangle), an optional text with its key and
// font, the enabled flag, the events of the frame and the command it asks its container
// to run when clicked.
//
// Places: a control's position is relative to its form; the form's own position, scale
// and world matrix carry it. Rectangles are kept in the control's own design-space frame
// (x right, z up) and handed out in the 2D render space (pixels, y down).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qmxgame/BaseGeometryObject.h"
#include "qmxgame/GUILayout.h"
#include "qmxgame/ScriptFunctions.h"
#include "qmxmath/Rect2.h"
#include "qmxmath/Vec3.h"

class TiXmlElement;

namespace qmxcore {
class CFont;
}

namespace qmxgame {

class CGUIForm;
class CStaticObject3D;
class CTriangleObject3D;

// Events of the frame (GetEvent), set by Update and kept until the next Update.
enum EGUIEvent : int {
    GUI_EVENT_OVER = 0x1,      // the cursor is over the control
    GUI_EVENT_DOWN = 0x2,      // the left button went down over it
    GUI_EVENT_HELD = 0x4,      // pressed on it and still held
    GUI_EVENT_ENTER = 0x8,     // the cursor came over it this frame
    GUI_EVENT_CLICK = 0x10,    // pressed and released over it
    GUI_EVENT_CHANGE = 0x20,   // its value, text, tick or selection changed
    GUI_EVENT_RETURN = 0x40,   // Enter in a focused list or edit box
    GUI_EVENT_ESCAPE = 0x80,   // Esc in a focused list box
    GUI_EVENT_DELETE = 0x100,  // Delete in a focused list box (its command runs with it)
};

class CGUIBaseObject : public CBaseGeometryObject {
public:
    CGUIBaseObject(CGameCore* gameCore, CGUIBaseObject* parent);
    ~CGUIBaseObject() override;

    // Builds the control from its layout record; `form` gives the model and click-mesh
    // files, the default text section and the fonts. Negative on failure (never for a
    // missing picture: the control then has none).
    virtual int Create(const SGUIControlInfo& info, CGUIForm* form, uint32_t flags);

    int Update(float dt, CMouseCursor* cursor = nullptr) override;
    int Render() override;
    // Draws even while hidden (a pop-up's item label).
    virtual int RenderAlways();
    int Release() override;
    int ReInit() override;
    virtual void ReLoadTexts();
    void ClearState() override;
    void SetAlpha(float alpha) override;
    void SetRender2D(int render2D) override;
    void UpdateTempMatrix() override;

    virtual void SetEnable(int enable);
    virtual int GetEnable() const { return mEnable; }
    // Events of the last Update (EGUIEvent bits).
    virtual int GetEvent() const { return mEvent; }

    // Text: the shown text, its key (re-read by ReLoadTexts), colour and font.
    virtual void SetText(const std::wstring& text);
    virtual const std::wstring& GetText() const { return mText; }
    void SetTextKey(const std::wstring& section, const std::wstring& key);
    const std::wstring& GetTextSection() const { return mTextSection; }
    const std::wstring& GetTextKey() const { return mTextKey; }
    void SetColorText(uint32_t argb) { mColor = argb; }
    uint32_t GetColorText() const { return mColor; }
    qmxcore::CFont* GetFont() const { return mFont; }
    void SetFont(qmxcore::CFont* font) { mFont = font; }
    // Wrapping of the text into the control's width (0 one line per line break).
    void SetWrap(int wrap) { mWrap = wrap != 0 ? 1 : 0; }
    // Width of the text in the design space with the control's font (0 without one).
    float GetTextLenght3D() const;
    float GetTextHeight3D() const;

    // Names of the control's pictures; the first is the normal picture's.
    const std::wstring& GetFirstNameModel() const;
    std::vector<std::wstring> GetListModelName() const;
    CStaticObject3D* GetModel(const std::wstring& role = L"") const;

    // The control's rectangle. mode 0: 2D render space (pixels, y down), mode 1: design
    // space (x right, z up; y0 the top). flag 0: relative to its form at rest (as the
    // form's 2D world transform expects), flag 1: where it is on the screen now.
    virtual qmxmath::Rect2 GetRectRender2D(int mode = 0, int flag = 0) const;
    // The rectangle in the control's own frame, design space.
    const qmxmath::Rect2& GetLocalRect() const { return mLocalRect; }
    void SetLocalRect(const qmxmath::Rect2& rect) { mLocalRect = rect; }
    // Is the design-space point on the control (its click mesh, else its rectangle)?
    virtual bool HitTest(const qmxmath::Vec3& point) const;

    const std::wstring& GetCommand() const { return mCommand; }
    // The commands the last Update asked for (the hover command, then the click's); the
    // container runs them. False when none is left.
    bool TakeCommand(std::wstring& name, SCommandEvent& event);

    EGUIControlKind GetKind() const { return mKind; }
    CGUIForm* GetForm() const { return mForm; }
    // Focus (edit and list boxes take keys only while focused).
    void SetFocus(int focus);
    bool HasFocus() const;
    virtual bool TakesInput() const { return true; }
    virtual bool TakesFocus() const { return false; }

    // Hover and press, for views that share one control between several rows.
    struct SPointerState {
        bool over = false;
        bool pressed = false;
    };
    SPointerState GetPointerState() const { return {mOver, mPressed}; }
    void SetPointerState(const SPointerState& state);

    // A control made outside a form (a message box or progress bar of a window's own
    // file): the element's FileModel, FileTriangle, KeyText and Font serve as its form's.
    int LoadStandalone(TiXmlElement* element, EGUIControlKind kind, const wchar_t* modelFile,
                       uint32_t flags);

protected:
    // Mouse handling shared by the controls that take clicks: fills mEvent and, on a
    // click, asks for the command (or, while disabled, for the disabled command).
    void UpdatePointer(CMouseCursor* cursor);
    // A click of the enabled control: asks for its command.
    virtual void OnClick();
    // The point in the control's own frame; false when it has none (scale 0).
    bool ToLocal(const qmxmath::Vec3& point, qmxmath::Vec3& local) const;
    void RequestCommand(const std::wstring& name, int value1, int value2);
    // Draws a picture with an extra placement in the control's frame before the control's.
    void RenderModel(CStaticObject3D* model, const qmxmath::Mat4& inControl) const;
    void RenderModel(const std::wstring& role) const;
    // The text in a rectangle of the control's own frame (design space).
    void RenderText(const std::wstring& text, const qmxmath::Rect2& localRect, unsigned align,
                    int wrap, uint32_t color) const;
    void RenderText() const;
    float GetDrawAlpha() const;
    qmxmath::Rect2 ToRender2D(const qmxmath::Rect2& designRect, int mode,
                              const qmxmath::Mat4& placement) const;
    // The cursor as a design-space point, in the space the control is drawn in.
    bool CursorPoint(CMouseCursor* cursor, qmxmath::Vec3& point) const;

    EGUIControlKind mKind = EGUIControlKind::Picture;
    CGUIForm* mForm = nullptr;
    std::map<std::wstring, std::unique_ptr<CStaticObject3D>> mModels;
    std::unique_ptr<CTriangleObject3D> mHit;
    std::wstring mNoName;
    qmxmath::Rect2 mLocalRect;
    int mEnable = 1;
    int mEvent = 0;
    bool mOver = false;
    bool mPressed = false;

    std::wstring mText;
    std::wstring mTextSection;
    std::wstring mTextKey;
    qmxcore::CFont* mFont = nullptr;
    uint32_t mColor = 0xFFFFFFFF;
    uint32_t mColorOver = 0xFFFFFFFF;
    uint32_t mColorDisable = 0x80FFFFFF;
    unsigned mAlign = 5;
    int mWrap = 0;

    std::wstring mCommand;
    std::wstring mCommandDisable;
    std::wstring mCommandOver;
    bool mOverPending = false;
    bool mCommandPending = false;
    std::wstring mPendingName;
    SCommandEvent mPendingEvent;
    std::unique_ptr<CGUIForm> mOwnForm;  // the context of a standalone control
};

}  // namespace qmxgame
