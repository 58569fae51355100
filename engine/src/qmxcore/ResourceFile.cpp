/*
 * Reads whole resource files into memory, trying the game's file system first and the disk second.
 * The bool form with a file system is the bounded read with no real limit, and any result but Read
 * becomes false.
 */
#include "ResourceFile.h"

#include <cstdint>

#include "platform/Paths.h"
#include "qmxfile/FileSystem.h"

namespace qmxcore {

bool ReadResourceFile(const std::wstring& path, std::vector<uint8_t>& bytes) {
    return !path.empty() && platform::ReadWholeFile(path, bytes);
}

bool ReadResourceFile(const qmxfile::CFileSystem* fileSystem, const std::wstring& path,
                      int typeMask, std::vector<uint8_t>& bytes) {
    return ReadResourceFileAtMost(fileSystem, path, typeMask, SIZE_MAX, bytes) ==
           platform::EFileRead::Read;
}

platform::EFileRead ReadResourceFileAtMost(const qmxfile::CFileSystem* fileSystem,
                                           const std::wstring& path, int typeMask, size_t maxBytes,
                                           std::vector<uint8_t>& bytes) {
    bytes.clear();
    if (path.empty())
        return platform::EFileRead::Missing;
    if (fileSystem) {
        const platform::EFileRead read =
            fileSystem->ReadFileAtMost(path, maxBytes, bytes, typeMask);
        // A damaged pack entry leaves the disk to try, as a missing one does.
        if (read != platform::EFileRead::Missing && read != platform::EFileRead::Failed)
            return read;
    }
    return platform::ReadFileAtMost(path, maxBytes, bytes);
}

std::wstring ResourceFolder(const std::wstring& path) {
    // Both separators count, so "a\b/c.xml" gives "a\b/" and a bare "c.xml" gives "".
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

}  // namespace qmxcore
