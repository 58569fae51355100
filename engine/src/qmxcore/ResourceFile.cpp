#include "ResourceFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/Paths.h"
#include "qmxcore/WideText.h"
#include "qmxfile/FileSystem.h"

namespace qmxcore {

namespace {

namespace fs = std::filesystem;

// The existing file matching `path` component by component, ignoring A-Z case; through the
// platform's resolver, whose folder listings are cached.
bool Resolve(const std::wstring& path, fs::path& out) {
    const std::wstring resolved = platform::ResolveExistingPath(path);
    if (resolved.empty() || !platform::FileExists(resolved))
        return false;
    out = fs::path(ToUtf8(resolved));
    return true;
}

}  // namespace

bool ReadResourceFile(const std::wstring& path, std::vector<uint8_t>& bytes) {
    fs::path resolved;
    if (path.empty() || !Resolve(path, resolved)) {
        return false;
    }
    std::ifstream in(resolved, std::ios::binary);
    if (!in) {
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) {
        return false;
    }
    in.seekg(0, std::ios::beg);
    bytes.resize(static_cast<size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        return false;
    }
    return true;
}

bool ReadResourceFile(const qmxfile::CFileSystem* fileSystem, const std::wstring& path,
                      int typeMask, std::vector<uint8_t>& bytes) {
    if (fileSystem && !path.empty()) {
        std::vector<unsigned char> data;
        if (fileSystem->ReadFile(path, data, typeMask)) {
            bytes.assign(data.begin(), data.end());
            return true;
        }
    }
    return ReadResourceFile(path, bytes);
}

std::wstring ResourceFolder(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

}  // namespace qmxcore
