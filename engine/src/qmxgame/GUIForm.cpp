/*
 * Builds a window from an XML layout and runs the controls in it. The Load variants empty the
 * form, find the root element and pass it to LoadFromElement, which creates the controls and then
 * calls LoadProperty. Each frame, Update gives the controls the cursor and runs the commands they
 * raised, while Render draws them in list order. The form owns its controls and fonts and lends
 * them out as raw pointers, which hold until Release. Its placement, mTemp, is handed down to the
 * controls whenever it is rebuilt.
 */
#include "qmxgame/GUIForm.h"

#include "qmxcore/DebugLog.h"
#include "qmxcore/Font.h"
#include "qmxcore/RenderSystem.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/GUIButton.h"
#include "qmxgame/GUICheckBox.h"
#include "qmxgame/GUIEditBox.h"
#include "qmxgame/GUILabel.h"
#include "qmxgame/GUIListBox.h"
#include "qmxgame/GUIMessageBox.h"
#include "qmxgame/GUIPicture.h"
#include "qmxgame/GUIProgressBar.h"
#include "qmxgame/GUISlider.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/TextManager.h"
#include "qmxxml/XmlUpper.h"

namespace qmxgame {

using qmxmath::Mat4;

namespace {
constexpr const char* kGUIFormSource = "engine/qmxgame/GUIForm";

std::unique_ptr<CGUIBaseObject> MakeControl(EGUIControlKind kind, CGameCore* core,
                                            CGUIForm* parent) {
    switch (kind) {
        case EGUIControlKind::Picture:
            return std::make_unique<CGUIPicture>(core, parent);
        case EGUIControlKind::Button:
            return std::make_unique<CGUIButton>(core, parent);
        case EGUIControlKind::Label:
            return std::make_unique<CGUILabel>(core, parent);
        case EGUIControlKind::ListBox:
            return std::make_unique<CGUIListBox>(core, parent);
        case EGUIControlKind::EditBox:
            return std::make_unique<CGUIEditBox>(core, parent);
        case EGUIControlKind::Slider:
            return std::make_unique<CGUISlider>(core, parent);
        case EGUIControlKind::CheckBox:
            return std::make_unique<CGUICheckBox>(core, parent);
        case EGUIControlKind::ProgressBar:
            return std::make_unique<CGUIProgressBar>(core, parent);
        case EGUIControlKind::MessageBox:
            return std::make_unique<CGUIMessageBox>(core, parent);
    }
    return nullptr;
}
}  // namespace

CGUIForm::CGUIForm(CGameCore* gameCore, CGUIForm* parent) : CGUIBaseObject(gameCore, parent) {
    mForm = this;
    mKind = EGUIControlKind::Picture;
}

CGUIForm::~CGUIForm() {
    // The qualified name fixes which Release runs: in a destructor the derived parts are already
    // gone.
    CGUIForm::Release();
}

void CGUIForm::ReadContext(const TiXmlElement* element, const wchar_t* modelFile) {
    SGUIFormInfo info;
    // A null root makes ReadGUILayout just reset info, so without an element the form gets a
    // default context.
    ReadGUILayout(nullptr, mPath, info);
    if (element) {
        // Only the form-level attributes; the element's controls are not read here.
        info.fileModel = qmxxml::GetAttributeText(element, "FileModel");
        info.fileTriangle = qmxxml::GetAttributeText(element, "FileTriangle");
        info.keyText = qmxxml::GetAttributeText(element, "KeyText");
        info.font.name = qmxxml::GetAttributeText(element, "Font");
        info.font.height = qmxxml::GetAttributeInt(element, "FontHeight", 0);
        info.font.bold = qmxxml::GetAttributeInt(element, "FontBold", 1);
    }
    mFileModel = modelFile && *modelFile ? std::wstring(modelFile) : info.fileModel;
    mFileTriangle = info.fileTriangle;
    mKeyText = info.keyText;
    mDefaultFont = info.font;
}

// Copies what files, texts and fonts are looked up by, not the controls, the fonts already made or
// the load flags.
void CGUIForm::CopyContext(const CGUIForm& other) {
    mFileModel = other.mFileModel;
    mFileTriangle = other.mFileTriangle;
    mKeyText = other.mKeyText;
    mDefaultFont = other.mDefaultFont;
    mPath = other.mPath;
}

int CGUIForm::Load(const wchar_t* path, uint32_t flags, int extra) {
    // Emptying the form first means a failed load leaves it with no controls from the previous
    // one.
    Release();
    mPath = path ? path : L"";
    mLoadFlags = flags;
    TiXmlDocument document;
    if (mPath.empty() || !LoadDocument(document)) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kGUIFormSource, __LINE__, L"Load form %s",
                            mPath.c_str());
        return -1;
    }
    TiXmlElement* root = document.RootElement();
    if (!root) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kGUIFormSource, __LINE__,
                            L"Form %s has no root element", mPath.c_str());
        return -1;
    }
    return LoadFromElement(root, flags, extra, true);
}

int CGUIForm::Load(const wchar_t* path, const wchar_t* modelFile, const wchar_t* triangleFile,
                   const wchar_t* /*reserved*/, uint32_t flags, int extra) {
    int result = 0;
    // While this is set, Release keeps both file names and LoadFromElement keeps the caller's
    // model, even an empty one. The layout's triangle name is then used only if the caller's is
    // empty.
    mFileModelFixed = true;
    // The scene's files are set after Release (inside Load) has cleared the context.
    std::wstring model = modelFile ? modelFile : L"";
    std::wstring triangle = triangleFile ? triangleFile : L"";
    Release();
    mPath = path ? path : L"";
    mLoadFlags = flags;
    TiXmlDocument document;
    if (mPath.empty() || !LoadDocument(document) || !document.RootElement()) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kGUIFormSource, __LINE__, L"Load form %s",
                            mPath.c_str());
        result = -1;
    } else {
        mFileModel = model;
        mFileTriangle = triangle;
        result = LoadFromElement(document.RootElement(), flags, extra, true);
    }
    // Cleared on failure as well, so that the next Release empties the file names again.
    mFileModelFixed = false;
    return result;
}

int CGUIForm::Load(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags, int extra) {
    Release();
    mLoadFlags = flags;
    if (!element) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kGUIFormSource, __LINE__,
                            L"Load form from a missing element");
        return -1;
    }
    if (mPath.empty()) {
        // An element brings no file path, so its tag name stands in for one in log messages.
        mPath = qmxcore::FromUtf8(element->ValueStr());
    }
    if (modelFile && *modelFile) {
        mFileModel = modelFile;
        mFileModelFixed = true;
    }
    int result = LoadFromElement(element, flags, extra, true);
    mFileModelFixed = false;
    return result;
}

bool CGUIForm::LoadDocument(TiXmlDocument& document) const {
    const qmxfile::CFileSystem* files = mGameCore ? mGameCore->GetFileSystem() : nullptr;
    return files ? qmxxml::LoadDocument(document, mPath, *files)
                 : qmxxml::LoadDocument(document, mPath);
}

// Fills the form from its root in a fixed order: file names, texts and font, then placement,
// controls and focus, and the property step last. Callers run Release first, as the new controls
// are appended to mChildren.
int CGUIForm::LoadFromElement(TiXmlElement* root, uint32_t flags, int extra, bool property) {
    SGUIFormInfo info;
    ReadGUILayout(root, mPath, info);
    if (!info.name.empty()) {
        mName = info.name;
    }
    if (!mFileModelFixed) {
        mFileModel = info.fileModel;
        mFileTriangle = info.fileTriangle;
    } else if (mFileTriangle.empty()) {
        mFileTriangle = info.fileTriangle;
    }
    mKeyText = info.keyText;
    mDefaultFont = info.font;
    mPosition = qmxmath::Vec3{info.x, 0.0f, info.z};
    // AddControl passes mTemp to each new control, so the matrix must already hold the new
    // position.
    UpdateTempMatrix();
    for (const SGUIControlInfo& control : info.controls) {
        AddControl(control);
    }
    // The first control in layout order that takes focus and is both visible and enabled gets it.
    // If there is none, mFocus stays null as Release left it.
    for (const auto& child : mChildren) {
        if (child->TakesFocus() && child->GetVisible() && child->GetEnable()) {
            mFocus = child.get();
            break;
        }
    }
    if (!property) {
        return 0;
    }
    // A negative result goes back to the caller of Load, but the controls made so far stay in the
    // form.
    int result = LoadProperty(root, mFileModel.c_str(), flags, extra);
    if (result < 0) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kGUIFormSource, __LINE__,
                            L"Load property of form %s", mPath.c_str());
    }
    return result;
}

int CGUIForm::LoadProperty(TiXmlElement* /*element*/, const wchar_t* /*modelFile*/,
                           uint32_t /*flags*/, int /*extra*/) {
    return 0;
}

int CGUIForm::LoadProperty(TiXmlElement* element) {
    return LoadProperty(element, mFileModel.c_str(), mLoadFlags, 0);
}

CGUIBaseObject* CGUIForm::AddControl(const SGUIControlInfo& info) {
    std::unique_ptr<CGUIBaseObject> control = MakeControl(info.kind, mGameCore, this);
    // A control that fails is logged and left out; LoadFromElement still goes on to create the
    // remaining ones.
    if (!control || control->Create(info, this, mLoadFlags) < 0) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Warning, kGUIFormSource, __LINE__,
                            L"Create control %s of form %s", info.name.c_str(), mPath.c_str());
        return nullptr;
    }
    control->SetWorldMatrix3D(mTemp);
    mChildren.push_back(std::move(control));
    return mChildren.back().get();
}

// Rebuilds mTemp and hands it on, so that the controls follow the form when it moves.
void CGUIForm::UpdateTempMatrix() {
    CGUIBaseObject::UpdateTempMatrix();
    for (const auto& child : mChildren) {
        child->SetWorldMatrix3D(mTemp);
    }
}

// Runs the child's waiting commands until TakeCommand has no more. The child is read again after
// each one, so a command must not destroy it.
void CGUIForm::RunCommands(CGUIBaseObject* child) {
    std::wstring name;
    SCommandEvent event;
    while (child->TakeCommand(name, event)) {
        CScriptFunctions* commands = GetScriptFunctions();
        if (!commands || !commands->RunCommand(name, event)) {
            qmxcore::LogMessage(qmxcore::ELogSeverity::Warning, kGUIFormSource, __LINE__,
                                L"No find command %s (control %s of %s)", name.c_str(),
                                child->GetName().c_str(), mPath.c_str());
        }
    }
}

int CGUIForm::Update(float dt, CMouseCursor* cursor) {
    if (!mVisible || !mEnable) {
        // Keeps a button from staying pressed or lit while its form is hidden or disabled.
        for (const auto& child : mChildren) {
            child->ClearState();
        }
        return 0;
    }
    // By index: a command may add controls to the form while it runs.
    for (size_t i = 0; i < mChildren.size(); ++i) {
        // The raw pointer stays good if mChildren grows, since only the unique_ptrs move, not the
        // controls. Controls added by a command are updated in this same pass.
        CGUIBaseObject* child = mChildren[i].get();
        child->Update(dt, cursor);
        RunCommands(child);
    }
    return 0;
}

// A disabled form is still drawn; only a hidden one is skipped.
int CGUIForm::Render() {
    if (!mVisible) {
        return 0;
    }
    for (const auto& child : mChildren) {
        child->Render();
    }
    return 0;
}

int CGUIForm::ReInit() {
    // Device objects only: the controls stay where the window has put them.
    for (auto& [key, font] : mFonts) {
        if (font) {
            font->ResetAtlas();
        }
    }
    for (const auto& child : mChildren) {
        child->ReInit();
    }
    return 0;
}

void CGUIForm::ReLoadTexts() {
    CGUIBaseObject::ReLoadTexts();
    for (const auto& child : mChildren) {
        child->ReLoadTexts();
    }
}

int CGUIForm::UnLoad(uint32_t /*flags*/) {
    // The controls stay (windows keep pointers to them); the glyph pages go and are
    // made again when texts are drawn.
    for (auto& [key, font] : mFonts) {
        if (font) {
            font->ResetAtlas();
        }
    }
    return 0;
}

int CGUIForm::Release() {
    // mFocus points at one of the controls, so it is reset before they are destroyed. The fonts go
    // after the controls, because GetFont lends them out as raw pointers.
    mFocus = nullptr;
    mChildren.clear();
    mFonts.clear();
    if (!mFileModelFixed) {
        mFileModel.clear();
        mFileTriangle.clear();
    }
    mKeyText.clear();
    mDefaultFont = SGUIFontRef();
    CGUIBaseObject::Release();
    // The form is its own mForm, as set in the constructor, and must remain so for the next load.
    mForm = this;
    return 0;
}

void CGUIForm::ClearState() {
    CGUIBaseObject::ClearState();
    for (const auto& child : mChildren) {
        child->ClearState();
    }
}

void CGUIForm::SetAlpha(float alpha) {
    CGUIBaseObject::SetAlpha(alpha);
    for (const auto& child : mChildren) {
        child->SetAlpha(alpha);
    }
}

void CGUIForm::SetRender2D(int render2D) {
    CGUIBaseObject::SetRender2D(render2D);
    for (const auto& child : mChildren) {
        child->SetRender2D(render2D);
    }
}

void CGUIForm::SetEnable(int enable) {
    CGUIBaseObject::SetEnable(enable);
    if (!mEnable) {
        ClearState();
    }
}

// ORs the controls' events together. The result tells that something happened; to learn which
// control did it, each one has to be asked.
int CGUIForm::GetEvent() const {
    int events = 0;
    for (const auto& child : mChildren) {
        events |= child->GetEvent();
    }
    return events;
}

// Looks only at direct children, matching case, and returns the first of several with the same
// name.
CGUIBaseObject* CGUIForm::GetChild(const std::wstring& name) const {
    for (const auto& child : mChildren) {
        if (child->GetName() == name) {
            return child.get();
        }
    }
    return nullptr;
}

// Steps through the controls: null gives the first, a control gives the one after it, and the last
// one or a stranger gives null. Writing i + 1 < size keeps an empty list from wrapping below zero.
CGUIBaseObject* CGUIForm::IterateChild(const CGUIBaseObject* previous) const {
    if (!previous) {
        return mChildren.empty() ? nullptr : mChildren.front().get();
    }
    for (size_t i = 0; i + 1 < mChildren.size(); ++i) {
        if (mChildren[i].get() == previous) {
            return mChildren[i + 1].get();
        }
    }
    return nullptr;
}

std::vector<std::wstring> CGUIForm::GetListModelName() const {
    std::vector<std::wstring> names;
    for (const auto& child : mChildren) {
        for (std::wstring& name : child->GetListModelName()) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

// Maps a screen pixel to where it lands once the form's placement is applied. At 1280 by 960 with
// both scales 1, pixel (640, 480) becomes design point (0, 0, 0). A form moved by x 100 and z 50
// takes that to (100, 0, 50), which is pixel (740, 430): the pixel y falls because z points up.
Mat4 CGUIForm::GetWorldMatrix2D() const {
    qmxcore::CRenderSystem* render = mGameCore ? mGameCore->GetRenderSystem() : nullptr;
    const float w = render ? render->Get2DWidth() : 1280.0f;
    const float h = render ? render->Get2DHeight() : 960.0f;
    const float kw = render ? render->GetKW() : 1.0f;
    const float kh = render ? render->GetKH() : 1.0f;
    // Pixels (x right, y down) to the design space (x right, z up), through the form's
    // placement, and back to pixels. Row vectors, as every matrix here.
    const Mat4 toDesign(1.0f / kw, 0, 0, 0,   //
                        0, 0, -1.0f / kh, 0,  //
                        0, 1, 0, 0,           //
                        -w * 0.5f, 0, h * 0.5f, 1);
    const Mat4 toPixels(kw, 0, 0, 0,   //
                        0, 0, 1, 0,    //
                        0, -kh, 0, 0,  //
                        w * 0.5f * kw, h * 0.5f * kh, 0, 1);
    return toDesign * mTemp * toPixels;
}

// Makes each font once per name, height and boldness. Name and height fall back to the form's
// default font, boldness does not. "Title" at height 20 with bold 1 is kept under the key
// "title|20|1". Returns null when neither the control nor the form names a font.
qmxcore::CFont* CGUIForm::GetFont(const SGUIFontRef& ref) {
    std::wstring name = ref.name.empty() ? mDefaultFont.name : ref.name;
    if (name.empty()) {
        return nullptr;
    }
    int height = ref.height > 0 ? ref.height : mDefaultFont.height;
    std::wstring key = qmxcore::ToLowerAscii(name) + L"|" + std::to_wstring(height) + L"|" +
                       std::to_wstring(ref.bold);
    auto found = mFonts.find(key);
    if (found != mFonts.end()) {
        return found->second.get();
    }
    auto font = std::make_unique<qmxcore::CFont>();
    qmxcore::CRenderSystem* render = mGameCore ? mGameCore->GetRenderSystem() : nullptr;
    // A font that cannot be made is kept as it is: its texts draw nothing, and the font
    // library has logged the name once.
    if (render) {
        render->CreateFontW(font.get(), name.c_str(), height, ref.bold, 0, 0, 100, mLoadFlags);
        font->SetInterval(0, 0);
    }
    qmxcore::CFont* made = font.get();
    mFonts.emplace(key, std::move(font));
    return made;
}

CTextManager* CGUIForm::GetTextManager() const {
    return mGameCore ? mGameCore->GetTextManager() : nullptr;
}

CScriptFunctions* CGUIForm::GetScriptFunctions() const {
    return mGameCore ? mGameCore->GetScriptFunctions() : nullptr;
}

// Without a text manager the result is an empty string.
std::wstring CGUIForm::LookUpText(const std::wstring& section, const std::wstring& key) const {
    CTextManager* texts = GetTextManager();
    return texts ? texts->GetText(section, key) : std::wstring();
}

}  // namespace qmxgame
