#pragma once
// Paths as the game writes them ("Data\Level\Back_1.xml") mapped onto this file system:
// backslashes become '/', and for existing files each component is matched ignoring the
// case of A-Z, so data spelt "V_GP.QMXM" finds "V_GP.qmxm".
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace platform {

// Backslashes to '/', repeated separators folded. No file-system access.
std::wstring NormalizeSeparators(const std::wstring& path);
// The existing path that matches ignoring case, component by component (relative paths
// from the current folder); empty when nothing matches. An exact match wins over others.
std::wstring ResolveExistingPath(const std::wstring& path);
// For writing: the folder part resolved as above (when it exists), the file name kept.
std::wstring ResolvePathForWrite(const std::wstring& path);
bool FileExists(const std::wstring& path);           // resolved, regular file
bool FolderExists(const std::wstring& path);         // resolved, directory
std::string ToNativePath(const std::wstring& path);  // UTF-8 bytes of the normalized path

// Opens a file the game handles itself (profiles, caches, progress file). Mode as fopen.
// Reads resolve ignoring case; writes resolve the folder ignoring case. Null on failure.
std::FILE* OpenFile(const std::wstring& path, const char* mode);
// Opens a file the game writes itself (logs, game.ini) for appending, creating it when
// missing and emptying it first when `empty`. Never through a link: a link of that name is
// replaced by a new file and its target stays as it was. Null on failure.
std::FILE* OpenOwnFileForAppend(const std::wstring& path, bool empty);
// The game created, replaced, renamed or removed `path`: the cached listing of the folder
// holding it is read again on the next lookup. Writers of this engine call it themselves.
void ForgetFolderListing(const std::wstring& path);
// The size of the regular file the path resolves to; -1 when there is none.
long long FileSize(const std::wstring& path);
// Whole file into memory; false when it cannot be opened or read.
bool ReadWholeFile(const std::wstring& path, std::vector<unsigned char>& bytes);

// What a bounded read or a look at a file found.
enum class EFileRead {
    Read,        // the bytes are there (a look: a regular file within the bound)
    Missing,     // nothing of that name, or it cannot be opened
    NotRegular,  // a FIFO, device, socket or folder: never opened to wait on
    TooLarge,    // larger than the bound: not read
    Failed,      // a read error
};
// The whole regular file when it holds at most `maxBytes`. Nothing waits: a FIFO is
// refused before anything reads it, and a file larger than the bound is not read at all.
EFileRead ReadFileAtMost(const std::wstring& path, size_t maxBytes,
                         std::vector<unsigned char>& bytes);
// What ReadFileAtMost would find, from the file's status alone (nothing is opened).
EFileRead LookAtFile(const std::wstring& path, size_t maxBytes);

struct SDirEntry {
    std::wstring name;  // file name only
    bool isFolder = false;
};
// Entries of a folder (not "." or ".."), sorted by name so scans are stable.
std::vector<SDirEntry> ScanFolder(const std::wstring& folder);

}  // namespace platform
