/*
 * Holds an INI-style text as a list of lines that can be searched, changed and written back. Parse
 * splits the bytes and lets ParseLine classify each line while keeping its text, so Serialize can
 * return comments, blank lines and malformed lines in place. Find and Set both start from
 * FindSection and stop at the next section header. Set builds its new lines through ParseLine as
 * well, which keeps a line's text and its parsed name and value in step.
 */
#include "platform/ProfileText.h"

#include "qmxcore/WideText.h"

namespace platform {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

std::string Trim(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return std::string(text.substr(begin, end - begin));
}

// Keys and values must stay on their own line.
std::string OneLine(std::wstring_view text) {
    // A line break inside a value would otherwise turn into a line of its own when the text is
    // parsed again.
    std::string bytes = qmxcore::ToUtf8(text);
    for (char& c : bytes) {
        if (c == '\n' || c == '\r' || c == '\0')
            c = ' ';
    }
    return bytes;
}

}  // namespace

// Comments, blank lines and lines without a usable form keep the kind SLine starts with. Text
// after the closing bracket is not part of the name: "[ Video ] x" gives "Video".
CProfileText::SLine CProfileText::ParseLine(std::string text) {
    SLine line;
    line.text = std::move(text);
    const std::string trimmed = Trim(line.text);
    if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#')
        return line;
    if (trimmed[0] == '[') {
        const size_t close = trimmed.find(']');
        if (close == std::string::npos)
            return line;  // malformed: skipped
        line.kind = ELineKind::Section;
        line.name = Trim(std::string_view(trimmed).substr(1, close - 1));
        return line;
    }
    // The first equals sign splits the line, so "a=b=c" has the key "a" and the value "b=c".
    const size_t equals = trimmed.find('=');
    if (equals == std::string::npos)
        return line;
    line.kind = ELineKind::Key;
    line.name = Trim(std::string_view(trimmed).substr(0, equals));
    line.value = Trim(std::string_view(trimmed).substr(equals + 1));
    return line;
}

void CProfileText::Parse(std::string_view bytes) {
    mLines.clear();
    // The mark is taken off here and remembered, or it would stick to the first line and hide a
    // section header there.
    mHasBom = bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF";
    if (mHasBom)
        bytes.remove_prefix(3);
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        // The carriage return is dropped, so CRLF text is serialized with plain LF endings.
        std::string_view text = bytes.substr(start, end - start);
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        mLines.push_back(ParseLine(std::string(text)));
        start = end + 1;
    }
}

// The first section of that name wins; a later one with the same name is not searched.
long CProfileText::FindSection(std::string_view section) const {
    for (size_t i = 0; i < mLines.size(); ++i) {
        if (mLines[i].kind == ELineKind::Section && qmxcore::EqualNoCase(mLines[i].name, section))
            return static_cast<long>(i);
    }
    return -1;
}

// `value` is left untouched when the section or key is not found.
bool CProfileText::Find(std::wstring_view section, std::wstring_view key,
                        std::wstring& value) const {
    const std::string sectionBytes = Trim(qmxcore::ToUtf8(section));
    const std::string keyBytes = Trim(qmxcore::ToUtf8(key));
    const long first = FindSection(sectionBytes);
    if (first < 0)
        return false;
    for (size_t i = static_cast<size_t>(first) + 1; i < mLines.size(); ++i) {
        const SLine& line = mLines[i];
        if (line.kind == ELineKind::Section)
            break;
        if (line.kind == ELineKind::Key && qmxcore::EqualNoCase(line.name, keyBytes)) {
            value = qmxcore::FromUtf8(line.value);
            return true;
        }
    }
    return false;
}

void CProfileText::Set(std::wstring_view section, std::wstring_view key, std::wstring_view value) {
    const std::string sectionBytes = Trim(OneLine(section));
    const std::string keyBytes = Trim(OneLine(key));
    const std::string text = keyBytes + "=" + Trim(OneLine(value));
    const long first = FindSection(sectionBytes);
    if (first < 0) {
        mLines.push_back(ParseLine("[" + sectionBytes + "]"));
        mLines.push_back(ParseLine(text));
        return;
    }
    // The insert place moves past each key seen, so a new key lands before trailing blank lines.
    // With the header at 0, a key at 1, a blank at 2 and the next header at 3, it goes in at 2.
    size_t insertAt = static_cast<size_t>(first) + 1;
    for (size_t i = insertAt; i < mLines.size(); ++i) {
        SLine& line = mLines[i];
        if (line.kind == ELineKind::Section)
            break;
        if (line.kind == ELineKind::Key) {
            if (qmxcore::EqualNoCase(line.name, keyBytes)) {
                // The whole line is replaced, including the old spelling and spacing of the key.
                line = ParseLine(text);
                return;
            }
            insertAt = i + 1;
        }
    }
    mLines.insert(mLines.begin() + static_cast<long>(insertAt), ParseLine(text));
}

std::string CProfileText::Serialize() const {
    std::string out = mHasBom ? "\xEF\xBB\xBF" : "";
    // The last line also gets a newline, even if the parsed text ended without one.
    for (const SLine& line : mLines) {
        out += line.text;
        out += '\n';
    }
    return out;
}

}  // namespace platform
