/*
 * Loads texts from XML files and finds them by section and key or by key alone. Load looks for the
 * file under its own name and then under the added roots, and fills two maps from the first one
 * found. Several files can be loaded one after another; their texts are merged, and a text already
 * stored is not replaced. Lookups that find nothing give an empty string.
 */
#include "qmxgame/TextManager.h"

#include <algorithm>
#include <cwchar>
#include <vector>

#include "platform/Paths.h"
#include "qmxcore/DebugLog.h"
#include "qmxfile/FileSystem.h"
#include "qmxxml/XmlUpper.h"

namespace qmxgame {

namespace {

// Copies at most kChars - 1 characters, leaving room for the closing zero; longer text is cut off
// without notice.
void CopyField(wchar_t* field, const std::wstring& text) {
    const size_t count = std::min(text.size(), size_t(SInitInfoKeyText::kChars - 1));
    std::copy_n(text.c_str(), count, field);
    field[count] = 0;
}

// XML condenses white space, so a line break in a text is written as the two characters
// backslash and n.
std::wstring WithLineBreaks(std::wstring text) {
    // Two characters become one, so the search goes on at the position just after the new line
    // break. The four characters a, backslash, n, b end up as three.
    for (size_t at = text.find(L"\\n"); at != std::wstring::npos; at = text.find(L"\\n", at + 1))
        text.replace(at, 2, L"\n");
    return text;
}

// Adds a slash only where one is needed: "data" and "data/" with "t.xml" both give "data/t.xml".
// An empty root returns the file name as it is.
std::wstring JoinRoot(const std::wstring& root, const std::wstring& file) {
    const std::wstring folder = platform::NormalizeSeparators(root);
    if (folder.empty() || folder.back() == L'/')
        return folder + file;
    return folder + L"/" + file;
}

}  // namespace

void SInitInfoKeyText::Set(const std::wstring& section, const std::wstring& key) {
    CopyField(Section, section);
    CopyField(Key, key);
}

void CTextManager::AddGroupRoot(const std::wstring& root) {
    if (!root.empty())
        mRoots.push_back(root);
}

// Returns true once a Texts element has been found, even if it holds no texts. On failure the
// texts loaded earlier stay as they were, because the maps are filled only after the checks have
// passed.
bool CTextManager::Load(const std::wstring& file) {
    if (file.empty())
        return false;
    // The order sets the priority: the name as given comes first, then the roots in the order they
    // were added.
    std::vector<std::wstring> candidates{file};
    for (const std::wstring& root : mRoots)
        candidates.push_back(JoinRoot(root, file));
    std::vector<unsigned char> bytes;
    bool found = false;
    for (const std::wstring& candidate : candidates) {
        // Without a file system object the file is read straight from disk.
        found = mFileSystem ? mFileSystem->ReadFile(candidate, bytes)
                            : platform::ReadWholeFile(candidate, bytes);
        if (found)
            break;
    }
    if (!found) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, "qmxgame/TextManager", __LINE__,
                            L"Text file %s not found.", file.c_str());
        return false;
    }
    TiXmlDocument document;
    if (!qmxxml::ParseDocument(document, reinterpret_cast<const char*>(bytes.data()), bytes.size(),
                               file))
        return false;
    const TiXmlElement* root = qmxxml::FirstChildElementUpper(&document, "Texts");
    if (!root) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, "qmxgame/TextManager", __LINE__,
                            L"Text file %s has no Texts element.", file.c_str());
        return false;
    }
    for (const TiXmlElement* section = qmxxml::FirstChildElementUpper(root, "Section"); section;
         section = qmxxml::IterateChildrenElementUpper(root, "Section", section)) {
        const std::wstring sectionName = qmxxml::GetAttributeText(section, "Name");
        if (sectionName.empty())
            continue;
        // A section name that turns up again, in this file or a later one, goes on filling the
        // same map.
        TTexts& texts = mSections[sectionName];
        for (const TiXmlElement* key = qmxxml::FirstChildElementUpper(section, "Key"); key;
             key = qmxxml::IterateChildrenElementUpper(section, "Key", key)) {
            const std::wstring keyName = qmxxml::GetAttributeText(key, "Name");
            if (keyName.empty())
                continue;
            const std::wstring text = WithLineBreaks(qmxxml::ValueUnicode(key->GetText()));
            // Emplace keeps an existing entry, so the first text for a name wins.
            texts.emplace(keyName, text);
            // The key-only map ignores sections. If two sections both have a key "Title", this map
            // keeps the text read first, while the section map holds both.
            mByKey.emplace(keyName, text);
        }
    }
    return true;
}

std::wstring CTextManager::GetText(const std::wstring& section, const std::wstring& key) const {
    const auto texts = mSections.find(section);
    if (texts == mSections.end())
        return std::wstring();
    const auto text = texts->second.find(key);
    return text == texts->second.end() ? std::wstring() : text->second;
}

std::wstring CTextManager::GetText(const std::wstring& key) const {
    const auto text = mByKey.find(key);
    return text == mByKey.end() ? std::wstring() : text->second;
}

// Turns the fixed-size fields into strings and uses the lookup by section and key.
std::wstring CTextManager::GetText(const SInitInfoKeyText& key) const {
    // The fields may be filled by hand; never read past them.
    return GetText(std::wstring(key.Section, wcsnlen(key.Section, SInitInfoKeyText::kChars)),
                   std::wstring(key.Key, wcsnlen(key.Key, SInitInfoKeyText::kChars)));
}

// The roots are dropped along with the texts, so they must be added again before a load that
// depends on them.
void CTextManager::Release() {
    mRoots.clear();
    mSections.clear();
    mByKey.clear();
}

}  // namespace qmxgame
