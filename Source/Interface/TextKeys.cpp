/*
 * Fills text keys, each a section and a name, from XML attributes, and empties the key when there
 * is no element.
 */
#include "Interface/TextKeys.h"

#include <cwchar>

#include "qmxxml/XmlUpper.h"

// Returns the end of the stored name, a pointer into key itself, or null if the element or
// attribute is missing.
wchar_t* LoadKeyText(qmxgame::SInitInfoKeyText& key, const TiXmlElement* element,
                     const std::wstring& section, const char* attribute) {
    if (!element) {
        key.Set(L"", L"");
        return nullptr;
    }
    const TiXmlAttribute* found = qmxxml::FindUpper(element, attribute);
    key.Set(section, found ? qmxxml::ValueUnicode(found) : std::wstring());
    if (!found) {
        return nullptr;
    }
    return key.Key + std::wcslen(key.Key);
}

void ReadTextKey(const TiXmlElement* element, qmxgame::SInitInfoKeyText& key,
                 const std::wstring& defaultSection) {
    if (!element) {
        key.Set(L"", L"");
        return;
    }
    std::wstring section = qmxxml::GetAttributeText(element, "KeyText");
    // An empty KeyText counts as a missing one, so the default section applies.
    if (section.empty()) {
        section = defaultSection;
    }
    key.Set(section, qmxxml::GetAttributeText(element, "NameText"));
}

bool IsEmptyKeyText(const qmxgame::SInitInfoKeyText& key) {
    return key.IsEmpty();
}
