#pragma once
// All players' records, kept in step with their profile files in the "Users" folder of
// the save folder. Profiles are written crash-safe: a new file replaces the old one only
// once it is completely on disk, so a failed write keeps the previous profile.
#include <string>
#include <vector>

#include "Player/SUserInfo.h"
#include "qmxcore/BinaryStream.h"

class CUserList {
public:
    // The version of the profile file.
    static constexpr uint32_t SaveFileVersion = 2;

    CUserList();
    // Writes every profile.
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
    // fail to read go to the bad files.
    void LoadAll();
    int Reload();
    int Add(const SUserInfo& record);
    // How the game saves the current player: replaces the profile of the same name
    // (ignoring case) or appends it, then writes its file. Nothing for a nameless record or
    // during an extras replay. False when the file could not be written (logged).
    bool AddOrReplace(const SUserInfo& record);
    bool SaveUser(const SUserInfo& record);
    bool SaveAll();

    // The profile file's form. WriteUser writes nothing for a nameless record.
    static bool WriteUser(const SUserInfo& record, qmxcore::CBinaryWriter& out);
    // Clears the record, then reads; false at the first incomplete read or a version
    // other than 2.
    static bool ReadUser(SUserInfo& record, qmxcore::CBinaryReader& in);

private:
    struct SProfile {
        SUserInfo info;
        // The files of the folder that hold this profile: the one it was read from and
        // the ones written for it, by exact name.
        std::vector<std::wstring> files;
    };

    int IndexOf(const std::wstring& name) const;
    bool EnsureFolder() const;
    bool WriteProfile(const SUserInfo& record, std::vector<std::wstring>* files);
    bool IsClaimedByOther(const std::wstring& file, const SProfile* except) const;
    void RemoveExact(const std::wstring& file) const;

    std::vector<SProfile> mProfiles;
    std::vector<std::wstring> mBadFiles;
    std::wstring mSaveFolder;
};

// The player list, created at start-up.
extern CUserList* UserList;
