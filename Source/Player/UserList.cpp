#include "Player/UserList.h"

#include <algorithm>
#include <string_view>

#include "AppGlobals.h"
#include "Player/ProfileFileName.h"
#include "platform/Folders.h"
#include "platform/Paths.h"
#include "platform/SafeFile.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/WideText.h"

namespace {

constexpr const char* kSource = "Source/Player/UserList";
constexpr size_t kReservedProfiles = 20;

std::wstring_view TrimSpaces(std::wstring_view text) {
    const size_t first = text.find_first_not_of(L' ');
    if (first == std::wstring_view::npos)
        return std::wstring_view();
    const size_t last = text.find_last_not_of(L' ');
    return text.substr(first, last - first + 1);
}

bool IsProfileFile(const platform::SDirEntry& entry) {
    constexpr std::wstring_view kExtension = L".dat";
    return !entry.isFolder && entry.name.size() >= kExtension.size() &&
           qmxcore::EqualNoCase(
               std::wstring_view(entry.name).substr(entry.name.size() - kExtension.size()),
               kExtension);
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
    return platform::FolderExists(folder) || platform::CreateFolders(folder);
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
    if (EnsureFolder()) {
        // Every file holding the profile, or the player would come back at the next start.
        for (const std::wstring& file : profile.files)
            RemoveExact(file);
        const std::wstring named = ProfileFileName(profile.info.Name);
        if (!named.empty() && !IsClaimedByOther(named, &profile))
            RemoveExact(named);
    }
    mProfiles.erase(mProfiles.begin() + index);
}

bool CUserList::IsClaimedByOther(const std::wstring& file, const SProfile* except) const {
    for (const SProfile& profile : mProfiles) {
        if (&profile != except &&
            std::find(profile.files.begin(), profile.files.end(), file) != profile.files.end())
            return true;
    }
    return false;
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
    const std::wstring folder = GetUsersFolder();
    if (!platform::FolderExists(folder)) {
        platform::CreateFolders(folder);
        return;
    }
    std::vector<unsigned char> bytes;
    for (const platform::SDirEntry& entry : platform::ScanFolder(folder)) {
        if (!IsProfileFile(entry))
            continue;
        if (!platform::ReadWholeFile(folder + L"/" + entry.name, bytes))
            continue;
        SProfile profile;
        qmxcore::CBinaryReader in(bytes);
        if (ReadUser(profile.info, in)) {
            profile.files.push_back(entry.name);
            mProfiles.push_back(std::move(profile));
        } else {
            qmxcore::LogMessage(qmxcore::ELogSeverity::Warning, kSource, __LINE__,
                                L"Profile file %s is damaged", entry.name.c_str());
            mBadFiles.push_back(entry.name);
        }
    }
}

int CUserList::Reload() {
    LoadAll();
    return 1;
}

int CUserList::Add(const SUserInfo& record) {
    mProfiles.push_back(SProfile{record, {}});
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
        mProfiles.push_back(SProfile{record, {}});
        profile = &mProfiles.back();
    }
    return WriteProfile(profile->info, &profile->files);
}

bool CUserList::SaveUser(const SUserInfo& record) {
    const int index = IndexOf(record.Name);
    return WriteProfile(record,
                        index >= 0 ? &mProfiles[static_cast<size_t>(index)].files : nullptr);
}

bool CUserList::SaveAll() {
    bool ok = true;
    for (SProfile& profile : mProfiles)
        ok = WriteProfile(profile.info, &profile.files) && ok;
    return ok;
}

bool CUserList::WriteProfile(const SUserInfo& record, std::vector<std::wstring>* files) {
    // A nameless record would make a ".dat" that the next start reports as damaged.
    const std::wstring fileName = ProfileFileName(record.Name);
    if (fileName.empty())
        return true;
    const std::wstring folder = GetUsersFolder();
    const std::wstring path = folder + L"/" + fileName;
    qmxcore::CBinaryWriter out;
    bool ok = EnsureFolder() && WriteUser(record, out);
    // The write replaces a file of that name in any case; know which one it is.
    const std::wstring existing = platform::ResolveExistingPath(path);
    const std::wstring written = existing.empty() ? fileName : FileNameOf(existing);
    ok = ok && platform::WriteFileAtomically(path, out.Bytes().data(), out.Size());
    if (!ok) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kSource, __LINE__,
                            L"Failed to write profile %s to %s", record.Name.c_str(), path.c_str());
        return false;
    }
    if (files != nullptr) {
        // "anna.dat" written beside the "Anna.dat" it was read from: one file on the
        // original platform, two here. Drop the stale one now the new one is safe. Files
        // of other names stay (x.dat holding Bob stays when Bob.dat is written).
        std::erase_if(*files, [&](const std::wstring& file) {
            if (file == written || !qmxcore::EqualNoCase(file, written))
                return false;
            RemoveExact(file);
            return true;
        });
        if (std::find(files->begin(), files->end(), written) == files->end())
            files->push_back(written);
    }
    return true;
}
