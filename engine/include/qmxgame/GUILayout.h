#pragma once
// The layout part of a form file as plain records: which controls a form has, where,
// with which models, hit areas, texts, fonts, colours and commands. Reading it needs no
// engine objects; CGUIForm builds its controls from these records. Elements that are not
// control kinds are left alone: they belong to the window that reads the same file.
// The format is described in docs/data-formats.md ("Form layout").
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class TiXmlElement;

namespace qmxgame {

enum class EGUIControlKind {
    Picture,
    Button,
    Label,
    ListBox,
    EditBox,
    Slider,
    CheckBox,
    ProgressBar,
    MessageBox,
};

// The element name of a control kind ("Button"), and the kind of an element name
// (ignoring case); false when the name is not a control kind.
const char* GetControlKindName(EGUIControlKind kind);
bool FindControlKind(const char* elementName, EGUIControlKind& kind);

struct SGUIFontRef {
    std::wstring name;  // registered font name; empty: the form's default font
    int height = 0;     // 0: the form's default height (0 there: the font's own size)
    int bold = 1;       // as the font description's Bold
};

struct SGUIControlInfo {
    EGUIControlKind kind = EGUIControlKind::Picture;
    std::wstring name;
    float x = 0.0f;  // position relative to the form, design space (X right, Z up)
    float z = 0.0f;
    float width = 0.0f;  // hit and text rectangle centred on the position; 0: the model's
    float height = 0.0f;
    // Pictures by role: "" (normal), "Over", "Down", "Disable", "Check", "Select",
    // "Button", "Fill" — the part after "Model" in the attribute's name.
    std::map<std::wstring, std::wstring> models;
    std::wstring triangle;  // hit area: a click mesh of the form's click-mesh file
    std::wstring command;
    std::wstring commandDisable;  // run when the control is clicked while disabled
    std::wstring commandOver;     // run in every update that finds the cursor over it
    std::wstring text;            // literal text, used when there is no key
    std::wstring textSection;     // text key: section (the form's default when absent)
    std::wstring textKey;         //           key
    SGUIFontRef font;
    uint32_t color = 0xFFFFFFFF;  // text colour, ARGB
    uint32_t colorOver = 0xFFFFFFFF;
    uint32_t colorDisable = 0x80FFFFFF;
    uint32_t colorSelect = 0xFFFFFF00;
    unsigned align = 5;  // text placement codes (centre, middle)
    int wrap = 0;
    int visible = 1;
    int enable = 1;
    int render2D = 1;
    float alpha = 1.0f;
    float value = 0.0f;                     // slider position, progress, check-box tick (0 or 1)
    int maxLength = 0;                      // edit box: 0 = the engine's limit
    float rowHeight = 0.0f;                 // list box: 0 = the font's line height
    float margin = 16.0f;                   // message box: room around its contents
    std::vector<SGUIControlInfo> children;  // message box parts
};

struct SGUIFormInfo {
    std::wstring name;
    std::wstring fileModel;
    std::wstring fileTriangle;
    std::wstring keyText;  // default text section
    SGUIFontRef font;      // default font
    float x = 0.0f;
    float z = 0.0f;
    std::vector<SGUIControlInfo> controls;
};

// Reads the form-level attributes of `root` and every control element among its
// children, in file order. Never fails on odd values: absent, malformed or out-of-range
// values take their defaults (so a hand-edited file still loads); very large files are
// cut at a fixed number of controls with a logged warning naming `source`.
void ReadGUILayout(const TiXmlElement* root, const std::wstring& source, SGUIFormInfo& form);
// One control element (also used for a message box's own element).
void ReadGUIControl(const TiXmlElement* element, EGUIControlKind kind, SGUIControlInfo& info);

}  // namespace qmxgame
