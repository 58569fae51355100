#pragma once
// A GUI form: a window, pop-up or scene form built from the layout part of its XML file.
// Load reads the layout, builds the controls and then hands the file's root element to
// LoadProperty, so a window reads its own elements from the same file (the base reads
// nothing). The form owns its controls and fonts; everything it hands out is borrowed.
// Update runs the controls and the registered commands of the clicked ones.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qmxgame/GUIBaseObject.h"
#include "qmxgame/GUILayout.h"
#include "qmxmath/Mat4.h"

class TiXmlDocument;
class TiXmlElement;

namespace qmxcore {
class CFont;
}

namespace qmxgame {

class CScriptFunctions;
class CTextManager;

class CGUIForm : public CGUIBaseObject {
public:
    CGUIForm(CGameCore* gameCore, CGUIForm* parent);
    ~CGUIForm() override;

    // A window file: layout, then LoadProperty with the root. Negative (logged) when
    // the file cannot be read or LoadProperty fails.
    virtual int Load(const wchar_t* path, uint32_t flags, int extra);
    // A scene form: the scene's model and click-mesh files take the place of the
    // layout's own.
    virtual int Load(const wchar_t* path, const wchar_t* modelFile, const wchar_t* triangleFile,
                     const wchar_t* reserved, uint32_t flags, int extra);
    // A form from an element of another file (a message box, a dialog, a progress bar).
    int Load(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags, int extra) override;
    using CGUIBaseObject::Load;
    // The window's own elements; the base reads none and succeeds.
    virtual int LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                             int extra);
    int LoadProperty(TiXmlElement* element) override;

    int Update(float dt, CMouseCursor* cursor = nullptr) override;
    int Render() override;
    int ReInit() override;
    void ReLoadTexts() override;
    int UnLoad(uint32_t flags) override;
    int Release() override;
    void ClearState() override;
    void SetAlpha(float alpha) override;
    void SetRender2D(int render2D) override;
    void SetEnable(int enable) override;
    // Any child's events of the last update.
    int GetEvent() const override;
    void UpdateTempMatrix() override;

    // The first child of that name (exact), or null.
    CGUIBaseObject* GetChild(const std::wstring& name) const;
    // The child after `previous` (null: the first); null after the last.
    CGUIBaseObject* IterateChild(const CGUIBaseObject* previous) const;
    size_t GetChildCount() const { return mChildren.size(); }
    // Every picture name the form's controls loaded.
    std::vector<std::wstring> GetListModelName() const;

    // Maps the form's 2D frame at rest to the screen (for SetTransform2DWorld2D).
    qmxmath::Mat4 GetWorldMatrix2D() const;

    // Services for the controls.
    const std::wstring& GetFileModel() const { return mFileModel; }
    const std::wstring& GetFileTriangle() const { return mFileTriangle; }
    const std::wstring& GetKeyText() const { return mKeyText; }
    const std::wstring& GetPath() const { return mPath; }
    // A font of this form: the named one (empty: the form's default) at a height and
    // weight (0 height: the form's default); null when it cannot be made.
    qmxcore::CFont* GetFont(const SGUIFontRef& font);
    CTextManager* GetTextManager() const;
    CScriptFunctions* GetScriptFunctions() const;
    std::wstring LookUpText(const std::wstring& section, const std::wstring& key) const;
    CGUIBaseObject* GetFocus() const { return mFocus; }
    void SetFocusControl(CGUIBaseObject* control) { mFocus = control; }
    uint32_t GetLoadFlags() const { return mLoadFlags; }

    // Makes a control of the kind (the form owns it); null for a failed build.
    CGUIBaseObject* AddControl(const SGUIControlInfo& info);
    // Takes the files, default text section and font of an element's attributes (a
    // non-empty modelFile wins over the element's FileModel).
    void ReadContext(const TiXmlElement* element, const wchar_t* modelFile);
    // Takes the files, default text section and font of another form.
    void CopyContext(const CGUIForm& other);

protected:
    int LoadFromElement(TiXmlElement* root, uint32_t flags, int extra, bool property);
    // The form's file, through the core's file system when it has one.
    bool LoadDocument(TiXmlDocument& document) const;
    void RunCommands(CGUIBaseObject* child);

    std::vector<std::unique_ptr<CGUIBaseObject>> mChildren;
    std::map<std::wstring, std::unique_ptr<qmxcore::CFont>> mFonts;
    std::wstring mPath;
    std::wstring mFileModel;
    std::wstring mFileTriangle;
    std::wstring mKeyText;
    SGUIFontRef mDefaultFont;
    bool mFileModelFixed = false;  // a scene form's files win over the layout's
    CGUIBaseObject* mFocus = nullptr;
    uint32_t mLoadFlags = 0;
};

}  // namespace qmxgame
