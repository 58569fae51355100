#pragma once
// The engine's virtual file system: typed search paths and zip packs. A game path
// ("Data\Level\Back_1.xml", or a bare "V_GP.qmxm" found through the search paths of its
// type) is looked up ignoring case; a file inside a pack overlays the file on disk.
#include <memory>
#include <string>
#include <vector>

#include "platform/Paths.h"

namespace qmxfile {

// Type bits of the search paths, as the configuration hands them over.
enum EFileType : int {
    FILE_TYPE_TEXTURE = 2,
    FILE_TYPE_MODEL = 4,
    FILE_TYPE_SOUND = 8,
    FILE_TYPE_VIDEO = 16,
    FILE_TYPE_XML = 32,
    FILE_TYPE_ANIMATION = 64,
    FILE_TYPE_ANY = 0x7FFFFFFF,
};

class CFileSystem {
public:
    CFileSystem();
    ~CFileSystem();
    CFileSystem(const CFileSystem&) = delete;
    CFileSystem& operator=(const CFileSystem&) = delete;

    // Relative names, paths and packs are taken below this folder; empty (the default)
    // means the current folder at the time of each lookup.
    void SetRootFolder(const std::wstring& folder);

    // A search path for the types in the mask; language paths (flag 1) are searched
    // before the global ones. A folder that does not exist is kept and logged.
    bool InsertPath(const std::wstring& path, int language, int typeMask);
    // Opens a zip pack; later packs overlay earlier ones. false (logged) when the pack
    // cannot be opened.
    bool InsertPack(const std::wstring& name);

    bool FileExist(const std::wstring& name, int typeMask = FILE_TYPE_ANY) const;
    // The whole file; false when no pack or folder holds it or it cannot be read.
    bool ReadFile(const std::wstring& name, std::vector<unsigned char>& bytes,
                  int typeMask = FILE_TYPE_ANY) const;
    // As ReadFile, but a file larger than `maxBytes` is not read at all (TooLarge); a pack
    // entry's size is known before its data is inflated.
    platform::EFileRead ReadFileAtMost(const std::wstring& name, size_t maxBytes,
                                       std::vector<unsigned char>& bytes,
                                       int typeMask = FILE_TYPE_ANY) const;
    // Where the file was found on disk ("" when it is in a pack or missing); for the few
    // readers that need a real file (fonts, videos).
    std::wstring FindOnDisk(const std::wstring& name, int typeMask = FILE_TYPE_ANY) const;

    // Names the one place the file is read from: its resolved path on disk, or its pack and
    // key; "" when missing. Two names of one file give one answer, so caches key on it.
    std::wstring Locate(const std::wstring& name, int typeMask = FILE_TYPE_ANY) const;

    void Release();

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

}  // namespace qmxfile
