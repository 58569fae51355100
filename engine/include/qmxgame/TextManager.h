#pragma once
// Every text on screen, by section and key, read from the text files of the configuration
// (format in docs/data-formats.md). Lookups of an absent text give an empty text.
#include <map>
#include <string>
#include <vector>

#include "qmxcore/WideText.h"

namespace qmxfile {
class CFileSystem;
}

namespace qmxgame {

// A text key as data files name it: a section and a key, fixed fields of 100 characters
// with their terminators.
struct SInitInfoKeyText {
    static constexpr int kChars = 100;
    wchar_t Section[kChars] = {};
    wchar_t Key[kChars] = {};

    // Copies both, cut to 99 characters.
    void Set(const std::wstring& section, const std::wstring& key);
    bool IsEmpty() const { return Section[0] == 0 && Key[0] == 0; }
};

class CTextManager {
public:
    // With a file system, text files are read through it (packs, search paths);
    // without one, from the disk relative to the current folder.
    void SetFileSystem(const qmxfile::CFileSystem* fileSystem) { mFileSystem = fileSystem; }

    // A folder in which Load also looks for the files it is given.
    void AddGroupRoot(const std::wstring& root);
    // Adds the texts of one file; false (logged) when it cannot be read or is not a text
    // file. A text already loaded keeps its first value.
    bool Load(const std::wstring& file);

    std::wstring GetText(const std::wstring& section, const std::wstring& key) const;
    // The text of the key in the first section loaded that has it.
    std::wstring GetText(const std::wstring& key) const;
    std::wstring GetText(const SInitInfoKeyText& key) const;

    size_t GetCount() const { return mByKey.size(); }
    void Release();

private:
    using TTexts = std::map<std::wstring, std::wstring, qmxcore::LessNoCase>;
    const qmxfile::CFileSystem* mFileSystem = nullptr;
    std::vector<std::wstring> mRoots;
    std::map<std::wstring, TTexts, qmxcore::LessNoCase> mSections;
    TTexts mByKey;
};

}  // namespace qmxgame
