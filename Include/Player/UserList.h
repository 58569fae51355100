#pragma once
// All players' records, kept in step with their profile files in the "Users" folder of
// the save folder. Profiles are written crash-safe: a new file replaces the old one only
// once it is completely on disk, so a failed write keeps the previous profile.
// Each record is written back to the file it was read from (a new one to its escaped
// name's file), and only when its bytes changed since that file was last read or
// written. Two files holding one name load once; the other file is never touched.
#include <cstdint>
#include <string>
#include <vector>

#include "Player/SUserInfo.h"
#include "qmxcore/BinaryStream.h"

class CUserList {
public:
    // The version of the profile file.
    static constexpr uint32_t SaveFileVersion = 2;

    CUserList();
    // Writes every profile that changed since its last save.
    ~CUserList();
    CUserList(const CUserList&) = delete;
    CUserList& operator=(const CUserList&) = delete;

    // Profiles live in the "Users" folder of the save folder: the process's SaveFolder
    // unless another is set here (tests, tools).
    void SetSaveFolder(const std::wstring& saveFolder);
    std::wstring GetUsersFolder() const;

    int Count() const;
    bool HasBadFiles() const;
    // Called only while HasBadFiles: the first unreadable file's name, without folder.
    std::wstring GetFirstBadFile() const;
    void GetFirstBadFile(std::wstring& name) const;
    void DeleteFirstBadFile();

    void GetNames(std::vector<std::wstring>& names) const;
    // Index of the first profile of this name ignoring A-Z case, its copy in out; -1 and
    // out untouched when none.
    int FindByName(const std::wstring& name, SUserInfo& out) const;
    int GetByIndex(int index, SUserInfo& out) const;
    // Ignores case and spaces (U+0020) at both ends of both names.
    bool NameExists(const std::wstring& name) const;
    // Removes the first profile of this name ignoring case, with its file.
    void DeleteUser(const std::wstring& name);

    // Empties the profiles and loads every ".dat" of the folder in name order; files that
    // fail to read go to the bad files. When several files hold one name (ignoring case),
    // the one whose name is the escaped player name wins, else the first; the others are
    // logged as duplicates and left as they are.
    void LoadAll();
    int Reload();
    // Appends a copy, or replaces the profile of the same name (ignoring case): the list
    // never holds one name twice.
    int Add(const SUserInfo& record);
    // How the game saves the current player: replaces the profile of the same name
    // (ignoring case) or appends it, then writes its file. Nothing for a nameless record or
    // during an extras replay. False when the file could not be written (logged).
    bool AddOrReplace(const SUserInfo& record);
    // Writes the record to the file of its profile (a record not in the list to the
    // file a new player would get). False when the file could not be written (logged).
    bool SaveUser(const SUserInfo& record);
    // Writes every profile whose bytes changed since its file was last read or written.
    bool SaveAll();
    // Whether a profile failed to be written since the last call (a full disk): the game
    // tells the player.
    bool TakeWriteFailure();

    // The profile file's form. WriteUser writes nothing for a nameless record.
    static bool WriteUser(const SUserInfo& record, qmxcore::CBinaryWriter& out);
    // Clears the record, then reads; false at the first incomplete read or a version
    // other than 2.
    static bool ReadUser(SUserInfo& record, qmxcore::CBinaryReader& in);

private:
    struct SProfile {
        SUserInfo info;
        // The file of the folder holding this profile, by exact name: the one it was read
        // from, else the one it was first written to; empty before that.
        std::wstring file;
        // What that file holds as far as the list knows, in WriteUser's form: a write of
        // the same bytes is skipped.
        std::vector<uint8_t> savedBytes;
    };

    int IndexOf(const std::wstring& name) const;
    bool EnsureFolder() const;
    // Writes the record to the profile's file when its bytes differ from the saved ones.
    bool WriteProfile(const SUserInfo& record, SProfile& profile);
    // A file for a record that has none: its escaped name's, unless another profile, a
    // duplicate or a bad file holds that name (ignoring case); then a numbered variant.
    std::wstring NewFileName(const std::wstring& playerName) const;
    bool IsFileTaken(const std::wstring& file) const;
    void RemoveExact(const std::wstring& file) const;

    std::vector<SProfile> mProfiles;
    std::vector<std::wstring> mBadFiles;
    // Files holding a name already loaded from another file, and files too large to be a
    // profile: never written or deleted.
    std::vector<std::wstring> mDuplicateFiles;
    std::wstring mSaveFolder;
    // The last record encoded for a save; its room serves the next one.
    std::vector<uint8_t> mEncoded;
    bool mWriteFailed = false;
};

// The player list, created at start-up.
extern CUserList* UserList;
