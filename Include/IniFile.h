#pragma once
// "game.ini" in the save folder, read and written through the private-profile functions.
// Writers make one on the stack when they need it; making one creates a missing file.
// A key written alone goes to disk at once; keys written between BeginBatch and EndBatch
// go together, in one safe write.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/ProfileString.h"

class CIniFile {
public:
    // Texts read by ReadString hold at most this many characters with the terminator.
    static constexpr size_t kStringChars = 200;

    // The path is SaveFolder + "\" + IniFileName; empty when either is empty.
    CIniFile();
    // Ends a batch left open.
    ~CIniFile();
    CIniFile(const CIniFile&) = delete;
    CIniFile& operator=(const CIniFile&) = delete;

    int ReadInt(const wchar_t* section, const wchar_t* key, int defaultValue) const;
    // Empty or not a number: the default.
    float ReadFloat(const wchar_t* section, const wchar_t* key, float defaultValue) const;
    // Copies at most kStringChars - 1 characters and the terminator into `out`.
    int ReadString(const wchar_t* section, const wchar_t* key, wchar_t* out,
                   const wchar_t* defaultValue) const;
    int WriteInt(const wchar_t* section, const wchar_t* key, int value) const;
    int WriteFloat(const wchar_t* section, const wchar_t* key, float value) const;
    int WriteString(const wchar_t* section, const wchar_t* key, const wchar_t* value) const;

    // Writes from here on are held until EndBatch, which writes them all: 1 when the file
    // holds them (or there was nothing to write), 0 when it could not be written.
    void BeginBatch();
    int EndBatch();

    const wchar_t* GetPath() const { return mPath.c_str(); }

private:
    // A settings file too large to be one, or no regular file: logged once a run.
    static bool Refused(const std::wstring& path);
    // A failed write is logged once, until a write succeeds again.
    static int Written(bool ok, const wchar_t* path);

    // As long as the save folder's path is: a cut path would name another file.
    std::wstring mPath;
    bool mBatching = false;
    mutable std::vector<platform::SProfileKey> mPending;
};
