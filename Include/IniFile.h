#pragma once
// "game.ini" in the save folder, read and written through the private-profile functions.
// Writers make one on the stack when they need it; making one creates a missing file.
#include <cstddef>

class CIniFile {
public:
    // Texts read by ReadString hold at most this many characters with the terminator.
    static constexpr size_t kStringChars = 200;

    // The path is SaveFolder + "\" + IniFileName; empty when either is empty.
    CIniFile();

    int ReadInt(const wchar_t* section, const wchar_t* key, int defaultValue) const;
    // Empty or not a number: the default.
    float ReadFloat(const wchar_t* section, const wchar_t* key, float defaultValue) const;
    // Copies at most kStringChars - 1 characters and the terminator into `out`.
    int ReadString(const wchar_t* section, const wchar_t* key, wchar_t* out,
                   const wchar_t* defaultValue) const;
    int WriteInt(const wchar_t* section, const wchar_t* key, int value) const;
    int WriteFloat(const wchar_t* section, const wchar_t* key, float value) const;
    int WriteString(const wchar_t* section, const wchar_t* key, const wchar_t* value) const;

    const wchar_t* GetPath() const { return mPath; }

private:
    wchar_t mPath[260] = {};
};
