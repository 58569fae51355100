#include "Player/UserList.h"

#include <algorithm>
#include <cwchar>
#include <string_view>
#include <unordered_map>

#include "AppGlobals.h"
#include "Player/ProfileFileName.h"
#include "platform/Folders.h"
#include "platform/Paths.h"
#include "platform/SafeFile.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/WideText.h"

namespace {

constexpr const char* kUserListSource = "Source/Player/UserList";
constexpr size_t kReservedProfiles = 20;
// Far beyond any profile the game writes (a few hundred KiB at most): a bigger file is
// not a profile, and reading it whole could take the start's time and memory.
constexpr size_t kMaxProfileBytes = size_t{64} << 20;

std::wstring_view TrimSpaces(std::wstring_view text) {
    const size_t first = text.find_first_not_of(L' ');
    if (first == std::wstring_view::npos)
        return std::wstring_view();
    const size_t last = text.find_last_not_of(L' ');
    return text.substr(first, last - first + 1);
}

constexpr std::wstring_view kProfileExtension = L".dat";

bool IsProfileFile(const platform::SDirEntry& entry) {
    return !entry.isFolder && entry.name.size() >= kProfileExtension.size() &&
           qmxcore::EqualNoCase(
               std::wstring_view(entry.name).substr(entry.name.size() - kProfileExtension.size()),
               kProfileExtension);
}

// WriteUser's bytes, empty when it fails; no spare room, as they are kept per profile.
std::vector<uint8_t> UserBytes(const SUserInfo& record) {
    qmxcore::CBinaryWriter out;
    if (!CUserList::WriteUser(record, out))
        return {};
    return std::vector<uint8_t>(out.Bytes().begin(), out.Bytes().end());
}

std::wstring FileNameOf(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"/\\");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

}  // namespace

CUserList::CUserList() {
    mProfiles.reserve(kReservedProfiles);
}

CUserList::~CUserList() {
    SaveAll();
}

void CUserList::SetSaveFolder(const std::wstring& saveFolder) {
    mSaveFolder = saveFolder;
}

std::wstring CUserList::GetUsersFolder() const {
    const std::wstring saveFolder = mSaveFolder.empty() ? std::wstring(SaveFolder) : mSaveFolder;
    if (saveFolder.empty())
        return L"Users";
    const wchar_t last = saveFolder.back();
    return saveFolder + (last == L'/' || last == L'\\' ? L"Users" : L"/Users");
}

bool CUserList::EnsureFolder() const {
    const std::wstring folder = GetUsersFolder();
    if (platform::FolderExists(folder))
        return true;
    // Only "Users" is made here: a save folder the entry could not make stays missing, so
    // nothing of the players lands where it was not meant to go.
    const std::wstring saveFolder = folder.substr(0, folder.size() - std::wcslen(L"Users"));
    if (!saveFolder.empty() && !platform::FolderExists(saveFolder))
        return false;
    return platform::CreateFolders(folder);
}

int CUserList::Count() const {
    return static_cast<int>(mProfiles.size());
}

bool CUserList::HasBadFiles() const {
    return !mBadFiles.empty();
}

std::wstring CUserList::GetFirstBadFile() const {
    return mBadFiles.empty() ? std::wstring() : mBadFiles.front();
}

void CUserList::GetFirstBadFile(std::wstring& name) const {
    name = GetFirstBadFile();
}

void CUserList::DeleteFirstBadFile() {
    if (mBadFiles.empty())
        return;
    if (!platform::FolderExists(GetUsersFolder())) {
        // The folder vanished: nothing to delete, and the notice must not come back.
        EnsureFolder();
    } else {
        platform::RemoveFile(GetUsersFolder() + L"/" + mBadFiles.front());
    }
    mBadFiles.erase(mBadFiles.begin());
}

void CUserList::GetNames(std::vector<std::wstring>& names) const {
    names.clear();
    for (const SProfile& profile : mProfiles)
        names.push_back(profile.info.Name);
}

int CUserList::IndexOf(const std::wstring& name) const {
    for (size_t i = 0; i < mProfiles.size(); ++i) {
        if (qmxcore::EqualNoCase(mProfiles[i].info.Name, name))
            return static_cast<int>(i);
    }
    return -1;
}

int CUserList::FindByName(const std::wstring& name, SUserInfo& out) const {
    const int index = IndexOf(name);
    if (index >= 0)
        out = mProfiles[static_cast<size_t>(index)].info;
    return index;
}

int CUserList::GetByIndex(int index, SUserInfo& out) const {
    if (index < 0 || index >= Count())
        return 0;
    out = mProfiles[static_cast<size_t>(index)].info;
    return 1;
}

bool CUserList::NameExists(const std::wstring& name) const {
    const std::wstring_view wanted = TrimSpaces(name);
    return std::any_of(mProfiles.begin(), mProfiles.end(), [&](const SProfile& profile) {
        return qmxcore::EqualNoCase(TrimSpaces(profile.info.Name), wanted);
    });
}

void CUserList::DeleteUser(const std::wstring& name) {
    const int index = IndexOf(name);
    if (index < 0)
        return;
    const SProfile& profile = mProfiles[static_cast<size_t>(index)];
    // Only the profile's own file: a duplicate of the name belongs to no record.
    if (EnsureFolder() && !profile.file.empty())
        RemoveExact(profile.file);
    mProfiles.erase(mProfiles.begin() + index);
}

// Removes the file only under its exact name: the folder lookup ignores case and must not
// reach a neighbour that differs from it in case alone. A missing file is not an error.
void CUserList::RemoveExact(const std::wstring& file) const {
    const std::wstring resolved = platform::ResolveExistingPath(GetUsersFolder() + L"/" + file);
    if (!resolved.empty() && FileNameOf(resolved) == file)
        platform::RemoveFile(resolved);
}

void CUserList::LoadAll() {
    mProfiles.clear();
    mDuplicateFiles.clear();
    const std::wstring folder = GetUsersFolder();
    if (!platform::FolderExists(folder)) {
        EnsureFolder();
        return;
    }
    // Player name folded like IndexOf -> place in mProfiles.
    std::unordered_map<std::wstring, size_t> byName;
    std::vector<unsigned char> bytes;
    for (const platform::SDirEntry& entry : platform::ScanFolder(folder)) {
        if (!IsProfileFile(entry))
            continue;
        const std::wstring path = folder + L"/" + entry.name;
        const platform::EFileRead read = platform::ReadFileAtMost(path, kMaxProfileBytes, bytes);
        if (read == platform::EFileRead::TooLarge || read == platform::EFileRead::NotRegular) {
            // Not read, and not offered for deletion as a damaged profile: left as it is.
            qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kUserListSource, __LINE__,
                                read == platform::EFileRead::TooLarge
                                    ? L"Profile file %s is larger than any profile; it is left "
                                      L"as it is"
                                    : L"Profile file %s is not a plain file; it is left as it is",
                                entry.name.c_str());
            mDuplicateFiles.push_back(entry.name);
            continue;
        }
        if (read != platform::EFileRead::Read)
            continue;
        SProfile profile;
        qmxcore::CBinaryReader in(bytes);
        if (!ReadUser(profile.info, in)) {
            qmxcore::LogMessage(qmxcore::ELogSeverity::Warning, kUserListSource, __LINE__,
                                L"Profile file %s is damaged", entry.name.c_str());
            mBadFiles.push_back(entry.name);
            continue;
        }
        profile.file = entry.name;
        // The form this record writes, not the file's bytes: a file with bytes past its
        // last list is left alone until the record changes.
        profile.savedBytes = UserBytes(profile.info);
        const auto [held, isNew] =
            byName.emplace(qmxcore::ToLowerAscii(profile.info.Name), mProfiles.size());
        if (isNew) {
            mProfiles.push_back(std::move(profile));
            continue;
        }
        // One name, two files: a renamed copy or a twin that differs in case. Writing both
        // records back would let one overwrite the other's file, so one loads.
        SProfile& first = mProfiles[held->second];
        const bool firstIsNamed = first.file == ProfileFileName(first.info.Name);
        const bool thisIsNamed = profile.file == ProfileFileName(profile.info.Name);
        if (thisIsNamed && !firstIsNamed)
            std::swap(first, profile);
        qmxcore::LogMessage(qmxcore::ELogSeverity::Warning, kUserListSource, __LINE__,
                            L"Profile file %s holds player %s, already loaded from %s; the "
                            L"duplicate is left as it is",
                            profile.file.c_str(), profile.info.Name.c_str(), first.file.c_str());
        mDuplicateFiles.push_back(profile.file);
    }
}

int CUserList::Reload() {
    LoadAll();
    return 1;
}

int CUserList::Add(const SUserInfo& record) {
    const int index = IndexOf(record.Name);
    if (index >= 0)
        mProfiles[static_cast<size_t>(index)].info = record;
    else
        mProfiles.push_back(SProfile{record, {}, {}});
    return 1;
}

bool CUserList::AddOrReplace(const SUserInfo& record) {
    if (!record.ReplayMiniGame.empty() || record.Name.empty())
        return true;
    const int index = IndexOf(record.Name);
    SProfile* profile = nullptr;
    if (index >= 0) {
        profile = &mProfiles[static_cast<size_t>(index)];
        profile->info = record;
    } else {
        mProfiles.push_back(SProfile{record, {}, {}});
        profile = &mProfiles.back();
    }
    return WriteProfile(profile->info, *profile);
}

bool CUserList::SaveUser(const SUserInfo& record) {
    const int index = IndexOf(record.Name);
    if (index >= 0)
        return WriteProfile(record, mProfiles[static_cast<size_t>(index)]);
    SProfile outside{SUserInfo(), {}, {}};
    return WriteProfile(record, outside);
}

bool CUserList::TakeWriteFailure() {
    const bool failed = mWriteFailed;
    mWriteFailed = false;
    return failed;
}

bool CUserList::SaveAll() {
    bool ok = true;
    for (SProfile& profile : mProfiles)
        ok = WriteProfile(profile.info, profile) && ok;
    return ok;
}

bool CUserList::IsFileTaken(const std::wstring& file) const {
    const auto same = [&](const std::wstring& other) { return qmxcore::EqualNoCase(other, file); };
    return std::any_of(mProfiles.begin(), mProfiles.end(),
                       [&](const SProfile& profile) { return same(profile.file); }) ||
           std::any_of(mDuplicateFiles.begin(), mDuplicateFiles.end(), same) ||
           std::any_of(mBadFiles.begin(), mBadFiles.end(), same);
}

std::wstring CUserList::NewFileName(const std::wstring& playerName) const {
    const std::wstring named = ProfileFileName(playerName);
    if (!IsFileTaken(named))
        return named;
    // Another player's file under this name (a renamed file): never write over it.
    const std::wstring stem = named.substr(0, named.size() - kProfileExtension.size());
    for (int n = 2;; ++n) {
        const std::wstring numbered = stem + L"~" + std::to_wstring(n) + L".dat";
        if (!IsFileTaken(numbered))
            return numbered;
    }
}

bool CUserList::WriteProfile(const SUserInfo& record, SProfile& profile) {
    // A nameless record would make a ".dat" that the next start reports as damaged.
    if (record.Name.empty())
        return true;
    // Encoded into the list's own buffer, kept from save to save: a large profile takes its
    // room once, not a growth at each save.
    std::vector<uint8_t>& bytes = mEncoded;
    {
        qmxcore::CBinaryWriter out;
        out.Bytes().swap(bytes);
        out.Bytes().clear();
        const bool encoded = WriteUser(record, out);
        out.Bytes().swap(bytes);
        if (!encoded)
            bytes.clear();
    }
    if (!profile.file.empty() && bytes == profile.savedBytes)
        return true;
    if (profile.file.empty())
        profile.file = NewFileName(record.Name);
    const std::wstring path = GetUsersFolder() + L"/" + profile.file;
    const bool ok = !bytes.empty() && EnsureFolder() &&
                    platform::WriteFileAtomicallyExactName(path, bytes.data(), bytes.size());
    if (!ok) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kUserListSource, __LINE__,
                            L"Failed to write profile %s to %s", record.Name.c_str(), path.c_str());
        mWriteFailed = true;
        return false;
    }
    // Into the room the profile's bytes already have, when it is enough.
    profile.savedBytes.assign(bytes.begin(), bytes.end());
    return true;
}
