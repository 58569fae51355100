#pragma once
// Reads a data file the render system needs (models, textures, settings) by its game path:
// backslashes accepted, each component matched ignoring case.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Paths.h"

namespace qmxfile {
class CFileSystem;
}

namespace qmxcore {

// Through the file system (its packs and search paths of the type) when there is one,
// else from the disk below the current folder.
bool ReadResourceFile(const qmxfile::CFileSystem* fileSystem, const std::wstring& path,
                      int typeMask, std::vector<uint8_t>& bytes);
bool ReadResourceFile(const std::wstring& path, std::vector<uint8_t>& bytes);
// The same for a file of a kind with a size bound: a larger file is not read (TooLarge), and
// one on disk that is no regular file is not opened (NotRegular).
platform::EFileRead ReadResourceFileAtMost(const qmxfile::CFileSystem* fileSystem,
                                           const std::wstring& path, int typeMask, size_t maxBytes,
                                           std::vector<uint8_t>& bytes);
// The folder part of a game path, with its trailing separator ("" when none).
std::wstring ResourceFolder(const std::wstring& path);

}  // namespace qmxcore
