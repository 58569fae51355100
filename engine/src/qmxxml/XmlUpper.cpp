/*
 * Loads XML into TinyXML documents and finds elements and attributes by name without regard to
 * case. Both LoadDocument overloads read the bytes their own way and then share one path, which
 * repairs the encoding, limits the nesting, parses and requires a root element; each failure there
 * is logged and returns false. The attribute getters all go through FindUpper and give the
 * caller's default when the attribute is missing or, for numbers, malformed. Elements and
 * attributes returned belong to the document and last no longer than it does.
 */
#include "qmxxml/XmlUpper.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/Paths.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/WideText.h"

namespace qmxxml {

namespace {

// A null on either side matches nothing, not even another null.
bool NameIs(const char* value, const char* name) {
    if (!value || !name)
        return false;
    return qmxcore::EqualNoCase(std::string_view(value), std::string_view(name));
}

// The view points into the caller's text, so it must not outlive it; null gives an empty view.
std::string_view Trimmed(const char* text) {
    std::string_view view(text ? text : "");
    while (!view.empty() && std::strchr(" \t\r\n", view.front()))
        view.remove_prefix(1);
    while (!view.empty() && std::strchr(" \t\r\n", view.back()))
        view.remove_suffix(1);
    return view;
}

// Deepest element nesting of the text, counted the way a parser would see it; comments,
// CDATA, declarations and quoted attribute values cannot open an element.
int NestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    size_t i = 0;
    // A construct that is never closed takes the rest of the text with it and ends the scan.
    auto skipPast = [&](std::string_view end) {
        const size_t at = text.find(end, i);
        i = at == std::string_view::npos ? text.size() : at + end.size();
    };
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const std::string_view rest = text.substr(i);
        // Comments and CDATA must be tested before the plain "<!" case, which would match them too
        // and stop at the first '>' inside them.
        if (rest.starts_with("<!--")) {
            skipPast("-->");
        } else if (rest.starts_with("<![CDATA[")) {
            skipPast("]]>");
        } else if (rest.starts_with("<?")) {
            skipPast("?>");
        } else if (rest.starts_with("<!")) {
            skipPast(">");
        } else if (rest.starts_with("</")) {
            --depth;
            skipPast(">");
        } else {
            char quote = 0;
            char previous = 0;
            size_t j = i + 1;
            for (; j < text.size(); ++j) {
                const char c = text[j];
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
                // Keeps the last non-blank character outside quotes, to tell a self-closing tag.
                // In <a b="/"> that is the closing quote, so the element opens a level; in <a / >
                // it is the slash, so it does not.
                if (!quote && c != ' ' && c != '\t' && c != '\r' && c != '\n')
                    previous = c;
            }
            // A tag cut off by the end of the text counts as opened, so the depth errs on the high
            // side. For <a><b/><c></c></a> the result is 2: b adds no level and c is the second.
            if (j >= text.size() || previous != '/')
                deepest = std::max(deepest, ++depth);
            i = j + 1;
        }
    }
    return deepest;
}

// The attribute's whole trimmed text as a number (a leading '+' allowed), or false.
template <class Number>
bool ParseAttributeNumber(const TiXmlAttribute* attribute, Number& value) {
    if (!attribute)
        return false;
    std::string_view text = Trimmed(attribute->Value());
    // std::from_chars does not accept a leading plus sign.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Requiring the whole text to be used makes " 12 " give 12 but refuses "12px", and "3.5" for
    // an int. Empty text and numbers out of range fail as well.
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}  // namespace

TiXmlElement* FirstChildElementUpper(const TiXmlNode* parent, const char* name) {
    return IterateChildrenElementUpper(parent, name, nullptr);
}

TiXmlElement* IterateChildrenElementUpper(const TiXmlNode* parent, const char* name,
                                          const TiXmlElement* previous) {
    if (!parent || !name)
        return nullptr;
    // Passing back the last result carries on from its next sibling; a null starts at the parent's
    // first child. This is how a caller walks all children of one name.
    const TiXmlElement* element =
        previous ? previous->NextSiblingElement() : parent->FirstChildElement();
    for (; element; element = element->NextSiblingElement()) {
        if (NameIs(element->Value(), name))
            return const_cast<TiXmlElement*>(element);
    }
    return nullptr;
}

const TiXmlAttribute* FindUpper(const TiXmlElement* element, const char* name) {
    if (!element || !name)
        return nullptr;
    // When several attributes differ in case alone, the first in document order wins.
    for (const TiXmlAttribute* attribute = element->FirstAttribute(); attribute;
         attribute = attribute->Next()) {
        if (NameIs(attribute->Name(), name))
            return attribute;
    }
    return nullptr;
}

std::wstring ValueUnicode(const char* utf8) {
    return utf8 ? qmxcore::FromUtf8(utf8) : std::wstring();
}

std::wstring ValueUnicode(const TiXmlAttribute* attribute) {
    return attribute ? ValueUnicode(attribute->Value()) : std::wstring();
}

bool HasAttribute(const TiXmlElement* element, const char* name) {
    return FindUpper(element, name) != nullptr;
}

std::wstring GetAttributeText(const TiXmlElement* element, const char* name,
                              const std::wstring& defaultValue) {
    const TiXmlAttribute* attribute = FindUpper(element, name);
    // An attribute that is present but empty gives empty text, not the default.
    return attribute ? ValueUnicode(attribute) : defaultValue;
}

int GetAttributeInt(const TiXmlElement* element, const char* name, int defaultValue) {
    int value = 0;
    return ParseAttributeNumber(FindUpper(element, name), value) ? value : defaultValue;
}

float GetAttributeFloat(const TiXmlElement* element, const char* name, float defaultValue) {
    float value = 0.0f;
    // std::from_chars reads "inf" and "nan" as valid floats, so these are turned into the default
    // here.
    if (!ParseAttributeNumber(FindUpper(element, name), value) || !std::isfinite(value))
        return defaultValue;
    return value;
}

namespace {

// The file's text with room for the zeros ParseText appends.
std::string PaddedText(const char* bytes, size_t size) {
    std::string text;
    // Reserving the eight extra bytes now keeps the later append from reallocating and copying the
    // whole file.
    text.reserve((bytes ? size : 0) + 8);
    text.assign(bytes ? bytes : "", bytes ? size : 0);
    return text;
}

bool ParseText(TiXmlDocument& document, std::string text, const std::wstring& name) {
    // Old content goes first, so a text refused before parsing cannot leave the previous document
    // in place.
    document.Clear();
    document.SetValue(qmxcore::ToUtf8(name));
    // TinyXML steps over a whole UTF-8 sequence from its lead byte, so a truncated sequence
    // carries it past the terminator into whatever memory follows. Broken sequences become
    // U+FFFD first, and a few more zeros after the end keep any other slip inside.
    // Checked in place: the round trip through wide text costs a wide copy of the whole
    // file, and nearly every file comes through it unchanged.
    if (!qmxcore::IsValidUtf8(text))
        text = qmxcore::ToUtf8(qmxcore::FromUtf8(text));
    // This has to follow the repair, which replaces the whole string and its spare capacity.
    text.append(8, '\0');
    // TinyXML parses nested elements by recursion, so the depth must be checked before Parse or a
    // deep enough text could exhaust the stack. A depth of exactly kMaxXmlDepth is still accepted.
    if (NestingDepth(text) > kMaxXmlDepth) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, "qmxxml/XmlUpper", __LINE__,
                            L"Load xml %s. Elements nested deeper than %d.", name.c_str(),
                            kMaxXmlDepth);
        document.Clear();
        return false;
    }
    // Naming the encoding keeps TinyXML from choosing one by the file's own declaration; the text
    // is UTF-8 by now.
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (document.Error()) {
        const std::wstring reason = ValueUnicode(document.ErrorDesc());
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, "qmxxml/XmlUpper", __LINE__,
                            L"Load xml %s. %s (row %d, column %d).", name.c_str(), reason.c_str(),
                            document.ErrorRow(), document.ErrorCol());
        return false;
    }
    // A text of nothing but comments parses without an error yet has no root, so it needs its own
    // check.
    if (!document.RootElement()) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, "qmxxml/XmlUpper", __LINE__,
                            L"Load xml %s. No root element.", name.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool ParseDocument(TiXmlDocument& document, const char* bytes, size_t size,
                   const std::wstring& name) {
    return ParseText(document, PaddedText(bytes, size), name);
}

namespace {

// The file's bytes are let go before the document's nodes are made: a load's peak on the
// heap decides whether the allocator hands the memory back and every load faults it in anew.
bool ParseFileBytes(TiXmlDocument& document, std::vector<unsigned char>& bytes,
                    const std::wstring& path) {
    std::string text = PaddedText(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Swapping with an empty temporary frees the storage at once; clear() would keep the capacity.
    std::vector<unsigned char>().swap(bytes);
    return ParseText(document, std::move(text), path);
}

}  // namespace

bool LoadDocument(TiXmlDocument& document, const std::wstring& path) {
    std::vector<unsigned char> bytes;
    if (!platform::ReadWholeFile(path, bytes)) {
        // An unreadable file also empties the document, so the caller never goes on with the nodes
        // of an earlier load.
        document.Clear();
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, "qmxxml/XmlUpper", __LINE__,
                            L"Load xml %s. File not found or unreadable.", path.c_str());
        return false;
    }
    return ParseFileBytes(document, bytes, path);
}

}  // namespace qmxxml

namespace qmxxml {

// Differs from the overload above in its source alone: the bytes come through the given file
// system, with typeMask handed on to it.
bool LoadDocument(TiXmlDocument& document, const std::wstring& path,
                  const qmxfile::CFileSystem& fileSystem, int typeMask) {
    std::vector<unsigned char> bytes;
    if (!fileSystem.ReadFile(path, bytes, typeMask)) {
        document.Clear();
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, "qmxxml/XmlUpper", __LINE__,
                            L"Load xml %s. File not found or unreadable.", path.c_str());
        return false;
    }
    return ParseFileBytes(document, bytes, path);
}

}  // namespace qmxxml
