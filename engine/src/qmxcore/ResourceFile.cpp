#include "ResourceFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "qmxcore/WideText.h"
#include "qmxfile/FileSystem.h"

namespace qmxcore {

namespace {

namespace fs = std::filesystem;

// The existing path matching `path` component by component, ignoring A-Z case.
bool Resolve(const std::wstring& path, fs::path& out) {
    std::wstring normal = path;
    for (wchar_t& c : normal) {
        if (c == L'\\') {
            c = L'/';
        }
    }
    std::error_code ec;
    const fs::path wanted(ToUtf8(normal));
    if (fs::is_regular_file(wanted, ec)) {
        out = wanted;
        return true;
    }
    fs::path current = wanted.is_absolute() ? wanted.root_path() : fs::path(".");
    for (const fs::path& part : wanted.relative_path()) {
        const std::string name = part.string();
        if (name.empty() || name == ".") {
            continue;
        }
        if (name == "..") {
            current /= part;
            continue;
        }
        if (fs::exists(current / part, ec)) {
            current /= part;
            continue;
        }
        bool found = false;
        for (fs::directory_iterator it(current, ec), end; !ec && it != end; it.increment(ec)) {
            if (EqualNoCase(it->path().filename().string(), name)) {
                current = it->path();
                found = true;
                break;
            }
        }
        if (!found) {
            return false;
        }
    }
    if (!fs::is_regular_file(current, ec)) {
        return false;
    }
    out = current;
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
