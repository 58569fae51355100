/*
 * Turns an XML layout into plain structs from which the form builds its controls. ReadGUILayout
 * reads the root's own attributes, then passes child elements of a known kind to ReadGUIControl,
 * which calls itself for the parts of a message box. The small readers supply a default for a
 * missing attribute and bring numbers and texts within fixed bounds. No state is kept between
 * calls.
 */
#include "qmxgame/GUILayout.h"

#include <algorithm>
#include <cstring>

#include "qmxcore/DebugLog.h"
#include "qmxcore/FontFiles.h"
#include "qmxcore/WideText.h"
#include "qmxxml/XmlUpper.h"

namespace qmxgame {

namespace {
constexpr const char* kGUILayoutSource = "engine/qmxgame/GUILayout";
// Far more than any window has; a bound so a hostile file cannot make thousands of
// device objects.
constexpr size_t kMaxControls = 1024;
constexpr float kMaxLayoutCoordinate = 100000.0f;
constexpr int kMaxTextLength = 4096;
constexpr int kMaxFontHeight = 512;

struct SKindName {
    EGUIControlKind kind;
    const char* name;
};
// Read in both directions, kind to name and element name to kind. A new kind needs a row here as
// well as a case in MakeControl.
constexpr SKindName kKinds[] = {
    {EGUIControlKind::Picture, "Picture"},       {EGUIControlKind::Button, "Button"},
    {EGUIControlKind::Label, "Label"},           {EGUIControlKind::ListBox, "ListBox"},
    {EGUIControlKind::EditBox, "EditBox"},       {EGUIControlKind::Slider, "Slider"},
    {EGUIControlKind::CheckBox, "CheckBox"},     {EGUIControlKind::ProgressBar, "ProgressBar"},
    {EGUIControlKind::MessageBox, "MessageBox"},
};

// Keeps the sign: -200000 becomes -100000, while ReadSize turns a negative number into 0.
float ReadCoordinate(const TiXmlElement* element, const char* name, float fallback) {
    return std::clamp(qmxxml::GetAttributeFloat(element, name, fallback), -kMaxLayoutCoordinate,
                      kMaxLayoutCoordinate);
}

float ReadSize(const TiXmlElement* element, const char* name, float fallback) {
    return std::clamp(qmxxml::GetAttributeFloat(element, name, fallback), 0.0f,
                      kMaxLayoutCoordinate);
}

// Whatever is not zero counts as set, so 5 and -1 both give 1.
int ReadFlag(const TiXmlElement* element, const char* name, int fallback) {
    return qmxxml::GetAttributeInt(element, name, fallback) != 0 ? 1 : 0;
}

uint32_t ReadLayoutColor(const TiXmlElement* element, const char* name, uint32_t fallback) {
    const TiXmlAttribute* attribute = qmxxml::FindUpper(element, name);
    uint32_t color = fallback;
    // color is returned only after a successful parse; otherwise whatever the parser left in it is
    // dropped for the fallback.
    if (attribute && qmxcore::ParseColorARGB(attribute->ValueStr(), color)) {
        return color;
    }
    return fallback;
}

std::wstring ReadText(const TiXmlElement* element, const char* name) {
    std::wstring text = qmxxml::GetAttributeText(element, name);
    if (text.size() > size_t(kMaxTextLength)) {
        text.resize(size_t(kMaxTextLength));
    }
    return text;
}

// A height that ends at 0 makes CGUIForm::GetFont use the form's default height. Height and
// boldness fall back to the values already in font, the name does not.
void ReadFont(const TiXmlElement* element, SGUIFontRef& font) {
    font.name = ReadText(element, "Font");
    font.height =
        std::clamp(qmxxml::GetAttributeInt(element, "FontHeight", font.height), 0, kMaxFontHeight);
    font.bold = std::clamp(qmxxml::GetAttributeInt(element, "FontBold", font.bold), 0, 2);
}

// Gathers the attributes whose names begin with Model and takes the rest of the name as the role.
// ModelOver is stored as "over", and plain Model as the empty role, which a button uses when it
// finds no model for its state.
void ReadModels(const TiXmlElement* element, SGUIControlInfo& info) {
    for (const TiXmlAttribute* attribute = element->FirstAttribute(); attribute;
         attribute = attribute->Next()) {
        const char* name = attribute->Name();
        if (std::strlen(name) < 5 || !qmxcore::EqualNoCase(std::string_view(name, 5), "Model")) {
            continue;
        }
        std::wstring value = qmxxml::ValueUnicode(attribute);
        if (value.empty()) {
            continue;
        }
        // Roles are compared ignoring case; store them in one spelling.
        std::wstring role = qmxcore::ToLowerAscii(qmxcore::FromUtf8(name + 5));
        info.models.emplace(role, value.substr(0, size_t(kMaxTextLength)));
    }
}
}  // namespace

const char* GetControlKindName(EGUIControlKind kind) {
    for (const SKindName& entry : kKinds) {
        if (entry.kind == kind) {
            return entry.name;
        }
    }
    return "";
}

// Leaves kind as it was when it returns false, so callers must test the result before they read
// it.
bool FindControlKind(const char* elementName, EGUIControlKind& kind) {
    if (!elementName) {
        return false;
    }
    for (const SKindName& entry : kKinds) {
        if (qmxcore::EqualNoCase(std::string_view(elementName), entry.name)) {
            kind = entry.kind;
            return true;
        }
    }
    return false;
}

void ReadGUIControl(const TiXmlElement* element, EGUIControlKind kind, SGUIControlInfo& info) {
    info = SGUIControlInfo();
    info.kind = kind;
    if (!element) {
        return;
    }
    info.name = ReadText(element, "Name");
    info.x = ReadCoordinate(element, "X", 0.0f);
    info.z = ReadCoordinate(element, "Z", 0.0f);
    info.width = ReadSize(element, "Width", 0.0f);
    info.height = ReadSize(element, "Height", 0.0f);
    ReadModels(element, info);
    info.triangle = ReadText(element, "Triangle");
    info.command = ReadText(element, "Command");
    info.commandDisable = ReadText(element, "CommandDisable");
    info.commandOver = ReadText(element, "CommandOver");
    info.text = ReadText(element, "Text");
    info.textSection = ReadText(element, "KeyText");
    info.textKey = ReadText(element, "NameText");
    ReadFont(element, info.font);
    info.color = ReadLayoutColor(element, "Color", info.color);
    // Falls back to the Color just read, so it must come after that line; the disabled and
    // selected colours have defaults of their own.
    info.colorOver = ReadLayoutColor(element, "ColorOver", info.color);
    info.colorDisable = ReadLayoutColor(element, "ColorDisable", info.colorDisable);
    info.colorSelect = ReadLayoutColor(element, "ColorSelect", info.colorSelect);
    unsigned defaultAlign =
        kind == EGUIControlKind::EditBox || kind == EGUIControlKind::ListBox ? 4u : 5u;
    // Clamped as a signed number before the cast: -1 becomes 0 and not a huge unsigned value.
    info.align =
        unsigned(std::clamp(qmxxml::GetAttributeInt(element, "Align", int(defaultAlign)), 0, 0x1F));
    info.wrap = ReadFlag(element, "Wrap", 0);
    info.visible = ReadFlag(element, "Visible", 1);
    info.enable = ReadFlag(element, "Enable", 1);
    info.render2D = ReadFlag(element, "Render2D", 1);
    info.alpha = std::clamp(qmxxml::GetAttributeFloat(element, "Alpha", 1.0f), 0.0f, 1.0f);
    // One field serves three attributes, picked by kind, and ends between 0 and 1. A check box
    // with Check set to 3 gets 1, which CGUICheckBox::Create reads as checked.
    float value = 0.0f;
    if (kind == EGUIControlKind::CheckBox) {
        value = float(ReadFlag(element, "Check", 0));
    } else if (kind == EGUIControlKind::ProgressBar) {
        value = qmxxml::GetAttributeFloat(element, "Progress", 0.0f);
    } else {
        value = qmxxml::GetAttributeFloat(element, "Value", 0.0f);
    }
    info.value = std::clamp(value, 0.0f, 1.0f);
    // A missing or negative length gives 0, which makes CGUIEditBox::Create take its default
    // limit.
    info.maxLength =
        std::clamp(qmxxml::GetAttributeInt(element, "MaxLength", 0), 0, kMaxTextLength);
    info.rowHeight = ReadSize(element, "RowHeight", 0.0f);
    info.margin = ReadSize(element, "Margin", info.margin);
    if (kind != EGUIControlKind::MessageBox) {
        return;
    }
    // A message box holds its parts as controls of its own; boxes do not nest.
    for (const TiXmlElement* child = element->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        EGUIControlKind childKind;
        // Skipping nested boxes also limits the recursion to one level. childKind has no value
        // until FindControlKind succeeds, so that test comes first.
        if (!FindControlKind(child->Value(), childKind) ||
            childKind == EGUIControlKind::MessageBox) {
            continue;
        }
        if (info.children.size() >= kMaxControls) {
            break;
        }
        SGUIControlInfo part;
        ReadGUIControl(child, childKind, part);
        info.children.push_back(std::move(part));
    }
}

void ReadGUILayout(const TiXmlElement* root, const std::wstring& source, SGUIFormInfo& form) {
    form = SGUIFormInfo();
    // ReadContext relies on this to get a form info that holds only defaults.
    if (!root) {
        return;
    }
    form.name = ReadText(root, "Name");
    form.fileModel = ReadText(root, "FileModel");
    form.fileTriangle = ReadText(root, "FileTriangle");
    form.keyText = ReadText(root, "KeyText");
    ReadFont(root, form.font);
    form.x = ReadCoordinate(root, "X", 0.0f);
    form.z = ReadCoordinate(root, "Z", 0.0f);
    // Where the controls' frame sits in the form: a window that its code stops off the
    // screen's centre lays its controls the other way, so that they stand centred.
    const float originX = ReadCoordinate(root, "OriginX", 0.0f);
    const float originZ = ReadCoordinate(root, "OriginZ", 0.0f);
    for (const TiXmlElement* child = root->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        EGUIControlKind kind;
        if (!FindControlKind(child->Value(), kind)) {
            continue;
        }
        // Tested before adding, so exactly 1024 controls load without a warning. Elements of
        // unknown kinds do not count.
        if (form.controls.size() >= kMaxControls) {
            qmxcore::LogMessage(qmxcore::ELogSeverity::Warning, kGUILayoutSource, __LINE__,
                                L"Form %s has more than %i controls; the rest are skipped",
                                source.c_str(), int(kMaxControls));
            break;
        }
        SGUIControlInfo info;
        ReadGUIControl(child, kind, info);
        // With OriginX 50, a control at X 20 ends at 70. The parts of a message box are not
        // shifted here and keep the X and Z they were read with.
        info.x += originX;
        info.z += originZ;
        form.controls.push_back(std::move(info));
    }
}

}  // namespace qmxgame
