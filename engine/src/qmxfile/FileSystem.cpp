/*
 * Finds and reads game files by name across zip packs and folders on disk. A name is expanded into
 * an ordered list of candidates, and Find checks each one in the packs and then on disk, stopping
 * at the first hit. The public lookups differ only in the two callbacks they give Find, so they
 * agree on which copy of a file wins. Root folder, search paths and packs have to be set up before
 * the lookups that rely on them, and the order of insertion affects the result.
 */
#include "qmxfile/FileSystem.h"

#include <memory>

#include "ZipPack.h"
#include "platform/Paths.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/WideText.h"

namespace qmxfile {

namespace {

struct SSearchPath {
    std::wstring path;  // normalized
    int language = 0;
    int typeMask = 0;
};

std::wstring JoinPath(const std::wstring& folder, const std::wstring& name) {
    if (folder.empty())
        return name;
    if (folder.back() == L'/')
        return folder + name;
    return folder + L"/" + name;
}

bool IsAbsolute(const std::wstring& path) {
    return !path.empty() && path[0] == L'/';
}

}  // namespace

struct CFileSystem::Impl {
    std::wstring root;
    std::vector<SSearchPath> paths;
    std::vector<std::unique_ptr<CZipPack>> packs;

    // Absolute paths ignore the root. With root "/game", "data/a.txt" becomes "/game/data/a.txt".
    std::wstring OnDisk(const std::wstring& path) const {
        return IsAbsolute(path) || root.empty() ? path : JoinPath(root, path);
    }

    // The name itself, then each search path of the type: language paths first.
    std::vector<std::wstring> Candidates(const std::wstring& name, int typeMask) const {
        std::vector<std::wstring> candidates;
        std::wstring normalized = platform::NormalizeSeparators(name);
        while (normalized.starts_with(L"./"))
            normalized.erase(0, 2);
        if (normalized.empty())
            return candidates;
        // The plain name is tried first whatever the type mask, which filters search paths only.
        candidates.push_back(normalized);
        // Prefixing a search path to an absolute name would make no sense, so it stays the only
        // candidate.
        if (IsAbsolute(normalized))
            return candidates;
        // Two passes put language paths ahead while keeping insertion order within each group.
        // With "data" as a plain path and "data/en" as a language path, "ui/a.tga" yields
        // "ui/a.tga", "data/en/ui/a.tga" and "data/ui/a.tga".
        for (int language : {1, 0}) {
            for (const SSearchPath& path : paths) {
                if (path.language == language && (path.typeMask & typeMask) != 0)
                    candidates.push_back(JoinPath(path.path, normalized));
            }
        }
        return candidates;
    }

    // Packs overlay the disk: for each candidate the newest pack holding it wins.
    template <class OnPack, class OnFile>
    bool Find(const std::wstring& name, int typeMask, OnPack onPack, OnFile onFile) const {
        // Candidate order outranks the kind of storage: a disk file for an earlier candidate beats
        // a pack entry for a later one.
        for (const std::wstring& candidate : Candidates(name, typeMask)) {
            // KeyOf drops leading slashes, so an absolute name can match a pack entry too.
            const std::wstring key = CZipPack::KeyOf(candidate);
            for (auto pack = packs.rbegin(); pack != packs.rend(); ++pack) {
                // The callback's answer is final. If reading the entry fails, neither older packs
                // nor the disk are tried.
                if ((*pack)->Contains(key))
                    return onPack(**pack, key);
            }
            const std::wstring resolved = platform::ResolveExistingPath(OnDisk(candidate));
            if (!resolved.empty() && platform::FileExists(resolved))
                return onFile(resolved);
        }
        return false;
    }
};

CFileSystem::CFileSystem() : mImpl(std::make_unique<Impl>()) {}
CFileSystem::~CFileSystem() = default;

void CFileSystem::SetRootFolder(const std::wstring& folder) {
    mImpl->root = platform::NormalizeSeparators(folder);
}

bool CFileSystem::InsertPath(const std::wstring& path, int language, int typeMask) {
    SSearchPath entry;
    entry.path = platform::NormalizeSeparators(path);
    entry.language = language ? 1 : 0;
    entry.typeMask = typeMask;
    // Only a warning: the path is still added, because packs may hold entries under it even when
    // no such folder exists on disk.
    if (!platform::FolderExists(mImpl->OnDisk(entry.path))) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Warning, "qmxfile/FileSystem", __LINE__,
                            L"Search path %s not found.", path.c_str());
    }
    mImpl->paths.push_back(std::move(entry));
    return true;
}

bool CFileSystem::InsertPack(const std::wstring& name) {
    // A pack is looked up under the root folder or by absolute path; search paths play no part.
    const std::wstring resolved = platform::ResolveExistingPath(mImpl->OnDisk(name));
    auto pack = std::make_unique<CZipPack>();
    if (resolved.empty() || !pack->Open(qmxcore::ToUtf8(resolved))) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, "qmxfile/FileSystem", __LINE__,
                            L"Open pack %s.", name.c_str());
        return false;
    }
    mImpl->packs.push_back(std::move(pack));
    return true;
}

bool CFileSystem::FileExist(const std::wstring& name, int typeMask) const {
    return mImpl->Find(
        name, typeMask, [](const CZipPack&, const std::wstring&) { return true; },
        [](const std::wstring&) { return true; });
}

bool CFileSystem::ReadFile(const std::wstring& name, std::vector<unsigned char>& bytes,
                           int typeMask) const {
    bytes.clear();
    return mImpl->Find(
        name, typeMask,
        [&bytes](const CZipPack& pack, const std::wstring& key) { return pack.Read(key, bytes); },
        [&bytes](const std::wstring& path) { return platform::ReadWholeFile(path, bytes); });
}

platform::EFileRead CFileSystem::ReadFileAtMost(const std::wstring& name, size_t maxBytes,
                                                std::vector<unsigned char>& bytes,
                                                int typeMask) const {
    bytes.clear();
    // Stays Missing only when Find reaches neither callback; otherwise the callback stores the
    // precise outcome, such as TooLarge, which Find's bool could not carry.
    platform::EFileRead result = platform::EFileRead::Missing;
    mImpl->Find(
        name, typeMask,
        [&](const CZipPack& pack, const std::wstring& key) {
            result = pack.ReadAtMost(key, maxBytes, bytes);
            return true;
        },
        [&](const std::wstring& path) {
            result = platform::ReadFileAtMost(path, maxBytes, bytes);
            return true;
        });
    return result;
}

std::wstring CFileSystem::FindOnDisk(const std::wstring& name, int typeMask) const {
    std::wstring found;
    // A pack hit returns false and ends the search, so a file overlaid by a pack gives an empty
    // path even if a copy lies on disk.
    mImpl->Find(
        name, typeMask, [](const CZipPack&, const std::wstring&) { return false; },
        [&found](const std::wstring& path) {
            found = path;
            return true;
        });
    return found;
}

// Tells which copy a lookup would use: a disk path, or for a pack its insertion index and key, as
// in "pack:1:data/a.txt". The index is found by comparing addresses, since Find passes only the
// pack.
std::wstring CFileSystem::Locate(const std::wstring& name, int typeMask) const {
    std::wstring found;
    mImpl->Find(
        name, typeMask,
        [this, &found](const CZipPack& pack, const std::wstring& key) {
            for (size_t i = 0; i < mImpl->packs.size(); ++i) {
                if (mImpl->packs[i].get() == &pack)
                    found = L"pack:" + std::to_wstring(i) + L":" + key;
            }
            return true;
        },
        [&found](const std::wstring& path) {
            found = path;
            return true;
        });
    return found;
}

// Destroying the packs closes their archives. The root folder is kept, so paths and packs can be
// inserted again.
void CFileSystem::Release() {
    mImpl->packs.clear();
    mImpl->paths.clear();
}

}  // namespace qmxfile
