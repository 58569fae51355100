#pragma once
// A message box: title, text, up to three buttons and an optional check box, laid out
// around their contents and placed on the box's position by alignment codes. Its parts
// are controls of fixed names in its layout element: "Back" (a picture stretched to the
// box), "Title" and "Text" (labels), "BOk", "BCancel", "BClose" (buttons), "Check" (a
// check box) with "CheckText" (a label for its caption). Every part is optional.
#include <string>

#include "qmxgame/GUIForm.h"

namespace qmxgame {

class CGUICheckBox;

// UpdateBox results.
enum EMessageBoxResult : int {
    MSGBOX_OK = 0x1,
    MSGBOX_CANCEL = 0x2,
    MSGBOX_CLOSE = 0x4,
    MSGBOX_CHECKED = 0x20,  // its check box was ticked when a button closed it
    MSGBOX_CLOSED = 0x80,   // a button closed it this update
};

class CGUIMessageBox : public CGUIForm {
public:
    CGUIMessageBox(CGameCore* gameCore, CGUIForm* parent);

    // From a <MessageBox> element of a window's own file.
    int Load(TiXmlElement* element, uint32_t flags, int extra);
    int Load(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags, int extra) override;
    using CGUIForm::Load;
    // As a control of a form layout.
    int Create(const SGUIControlInfo& info, CGUIForm* form, uint32_t flags) override;
    int LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                     int extra) override;
    using CGUIForm::LoadProperty;

    // Texts and parts emptied, the box hidden.
    void Clear();
    // The text (title) with wrapping into maxLength design units when wrap is 1; font
    // names a registered font for it (empty: the part's own).
    void SetText3D(const std::wstring& text, int wrap, const std::wstring& font, float maxLength);
    void SetTitle3D(const std::wstring& title, int wrap, const std::wstring& font, float maxLength);
    // Button captions; a button shows when its caption is not empty. With no caption at
    // all the close button shows, so a box can always be closed.
    void SetButtonProperty(const std::wstring& ok, const std::wstring& cancel,
                           const std::wstring& close);
    void SetCheckProperty(int hasCheck, const std::wstring& text);

    // Lays the box out and shows it, aligned on its position: horizontal 0 (the box
    // to the right of the position), 1 (centred), 2 (to the left); vertical 0 (below),
    // 4 (centred), 8 (above).
    void VisibleBox(int horizontal, int vertical);
    // The parts' input; MSGBOX_CLOSED with the button's bit (and MSGBOX_CHECKED) when a
    // button closed the box, else 0.
    int UpdateBox(float dt, CMouseCursor* cursor);
    void CloseBox();
    int GetCheck() const;
    bool IsShown() const { return mVisible != 0; }

    int Update(float dt, CMouseCursor* cursor = nullptr) override;
    int Render() override;
    int RenderAlways() override;
    int ReInit() override;
    void ReLoadTexts() override;

    const std::wstring& GetBoxText() const { return mTextValue; }
    const std::wstring& GetBoxTitle() const { return mTitleValue; }

private:
    void FindParts();
    void Layout();
    void PlacePart(CGUIBaseObject* part, float centreX, float centreZ);

    int mHorizontal = 1;
    int mVertical = 4;
    float mMinWidth = 0.0f;
    float mMinHeight = 0.0f;
    float mMargin = 16.0f;
    std::wstring mTextValue;
    std::wstring mTitleValue;
    int mTextWrap = 0;
    int mTitleWrap = 0;
    float mTextMax = 400.0f;
    float mTitleMax = 300.0f;
    std::wstring mTextFont;
    std::wstring mTitleFont;
    std::wstring mOkText;
    std::wstring mCancelText;
    std::wstring mCloseText;
    int mHasCheck = 0;
    std::wstring mCheckText;

    CGUIBaseObject* mPartBack = nullptr;
    CGUIBaseObject* mPartTitle = nullptr;
    CGUIBaseObject* mPartText = nullptr;
    CGUIBaseObject* mPartOk = nullptr;
    CGUIBaseObject* mPartCancel = nullptr;
    CGUIBaseObject* mPartClose = nullptr;
    CGUICheckBox* mPartCheck = nullptr;
    CGUIBaseObject* mPartCheckText = nullptr;
    qmxmath::Rect2 mBackRest;  // the back picture's own rectangle before stretching
};

}  // namespace qmxgame
