#pragma once
// Our additions to TinyXML: element and attribute names compared ignoring A-Z case, wide
// values, typed attribute reads with defaults, and documents loaded through the engine's
// path resolver. TinyXML is Debian's; these are free functions beside it.
#include <tinyxml.h>

#include <cstddef>
#include <string>

#include "qmxfile/FileSystem.h"

namespace qmxxml {

// First child element whose name equals `name` ignoring case; null when none.
TiXmlElement* FirstChildElementUpper(const TiXmlNode* parent, const char* name);
// The next sibling element of that name after `previous` (null: the first).
TiXmlElement* IterateChildrenElementUpper(const TiXmlNode* parent, const char* name,
                                          const TiXmlElement* previous);
// The attribute whose name equals `name` ignoring case; null when none.
const TiXmlAttribute* FindUpper(const TiXmlElement* element, const char* name);
// UTF-8 text to wide.
std::wstring ValueUnicode(const char* utf8);
std::wstring ValueUnicode(const TiXmlAttribute* attribute);  // empty for null

// Typed attribute reads by name ignoring case; the default when absent or malformed.
bool HasAttribute(const TiXmlElement* element, const char* name);
std::wstring GetAttributeText(const TiXmlElement* element, const char* name,
                              const std::wstring& defaultValue = std::wstring());
int GetAttributeInt(const TiXmlElement* element, const char* name, int defaultValue);
float GetAttributeFloat(const TiXmlElement* element, const char* name, float defaultValue);

// Loads a document from a game path (backslashes, any case), comments kept. false on a
// missing file or a parse error (the error is logged with the file name).
bool LoadDocument(TiXmlDocument& document, const std::wstring& path);
// The same through the engine's file system: packs first, then its folders and the search
// paths of the type.
bool LoadDocument(TiXmlDocument& document, const std::wstring& path,
                  const qmxfile::CFileSystem& fileSystem, int typeMask = qmxfile::FILE_TYPE_XML);
// Parses bytes already in memory; `name` only labels the logged error. Documents nested
// deeper than kMaxXmlDepth are refused before TinyXML's recursive parser sees them.
bool ParseDocument(TiXmlDocument& document, const char* bytes, size_t size,
                   const std::wstring& name);
constexpr int kMaxXmlDepth = 256;

}  // namespace qmxxml
