#pragma once
// Readers of text keys in the windows' own XML: a section and a key, looked up later in
// the engine's text manager.
#include <string>

#include "qmxgame/TextManager.h"

class TiXmlElement;

// key := {section, the element's attribute `attribute`}. Returns the position just past
// the copied key text, or null (with an empty key) when the element or attribute is
// absent.
wchar_t* LoadKeyText(qmxgame::SInitInfoKeyText& key, const TiXmlElement* element,
                     const std::wstring& section, const char* attribute);

// key := {the element's KeyText, or the default section when that is absent or empty;
// its NameText, or empty}. Both empty without an element.
void ReadTextKey(const TiXmlElement* element, qmxgame::SInitInfoKeyText& key,
                 const std::wstring& defaultSection);

bool IsEmptyKeyText(const qmxgame::SInitInfoKeyText& key);
