#pragma once
// The text of one ini file in memory: what the private-profile functions read and edit.
// Lines are kept as they were so that a write changes only the line it is about; lines
// that are neither a section, a key nor blank are skipped by lookups and kept as they are.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class CProfileText {
public:
    // UTF-8 bytes (a leading byte-order mark is kept aside); never fails.
    void Parse(std::string_view bytes);
    // The trimmed value of the first key of the first section that match ignoring case.
    bool Find(std::wstring_view section, std::wstring_view key, std::wstring& value) const;
    // Replaces the first matching key, or adds it at the end of its section, or adds the
    // section at the end of the file. Line breaks in the value become blanks.
    void Set(std::wstring_view section, std::wstring_view key, std::wstring_view value);
    std::string Serialize() const;

private:
    enum class ELineKind { Other, Section, Key };
    struct SLine {
        std::string text;  // as in the file, without its line break
        ELineKind kind = ELineKind::Other;
        std::string name;   // section or key, trimmed
        std::string value;  // key lines only, trimmed
    };
    // Index of the first section line that matches, or -1.
    long FindSection(std::string_view section) const;
    static SLine ParseLine(std::string text);

    std::vector<SLine> mLines;
    bool mHasBom = false;
};

}  // namespace platform
