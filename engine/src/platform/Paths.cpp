#include "platform/Paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <cstring>

#include "FolderListing.h"
#include "qmxcore/WideText.h"

namespace platform {

namespace {

enum class EKind { Missing, File, Folder, Other };

EKind KindOf(const std::string& native) {
    struct stat st;
    if (::stat(native.empty() ? "." : native.c_str(), &st) != 0)
        return EKind::Missing;
    if (S_ISREG(st.st_mode))
        return EKind::File;
    if (S_ISDIR(st.st_mode))
        return EKind::Folder;
    return EKind::Other;
}

std::vector<std::string> SplitComponents(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty())
        return name;
    if (folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

// Names in the folder equal to `name` ignoring A-Z case, in a stable order.
std::vector<std::string> CaseVariants(const std::string& folder, const std::string& name) {
    return CachedCaseVariants(folder, name);
}

// The folder holding `native` ("" for the current folder).
std::string ParentOf(const std::string& native) {
    const size_t slash = native.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    return slash == 0 ? std::string("/") : native.substr(0, slash);
}

// Walks the components below `base`; each must be a folder but the last. `found` (when
// given) receives the kind of what the path names.
std::string ResolveNative(const std::string& normalized, EKind* found = nullptr) {
    if (normalized.empty())
        return std::string();
    // A path that is there as spelled is what the walk would find, one exact match per
    // component: one look instead of one per component.
    if (const EKind kind = KindOf(normalized); kind != EKind::Missing) {
        if (found != nullptr)
            *found = kind;
        std::string exact = normalized;
        while (exact.size() > 1 && exact.back() == '/')
            exact.pop_back();
        return exact;
    }
    std::string resolved = normalized[0] == '/' ? "/" : "";
    const auto parts = SplitComponents(normalized);
    for (size_t i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        const std::string& part = parts[i];
        std::string exact = Join(resolved, part);
        const EKind kind = KindOf(exact);
        if (kind != EKind::Missing && (last || kind == EKind::Folder)) {
            resolved = exact;
            if (found != nullptr)
                *found = kind;
            continue;
        }
        if (part == "." || part == "..")
            return std::string();
        bool matched = false;
        for (const auto& variant : CaseVariants(resolved, part)) {
            std::string candidate = Join(resolved, variant);
            const EKind k = KindOf(candidate);
            if (k != EKind::Missing && (last || k == EKind::Folder)) {
                resolved = candidate;
                if (found != nullptr)
                    *found = k;
                matched = true;
                break;
            }
        }
        if (!matched)
            return std::string();
    }
    return resolved.empty() ? std::string(".") : resolved;
}

}  // namespace

std::wstring NormalizeSeparators(const std::wstring& path) {
    std::wstring out;
    out.reserve(path.size());
    for (wchar_t c : path) {
        if (c == L'\\')
            c = L'/';
        if (c == L'/' && !out.empty() && out.back() == L'/')
            continue;
        out += c;
    }
    return out;
}

std::string ToNativePath(const std::wstring& path) {
    return qmxcore::ToUtf8(NormalizeSeparators(path));
}

std::wstring ResolveExistingPath(const std::wstring& path) {
    return qmxcore::FromUtf8(ResolveNative(ToNativePath(path)));
}

std::wstring ResolvePathForWrite(const std::wstring& path) {
    const std::wstring normalized = NormalizeSeparators(path);
    const size_t slash = normalized.rfind(L'/');
    if (slash == std::wstring::npos)
        return normalized;
    if (slash == 0)
        return normalized;
    const std::wstring folder = normalized.substr(0, slash);
    const std::wstring name = normalized.substr(slash + 1);
    const std::string resolved = ResolveNative(qmxcore::ToUtf8(folder));
    if (resolved.empty() || KindOf(resolved) != EKind::Folder)
        return normalized;
    return qmxcore::FromUtf8(Join(resolved, qmxcore::ToUtf8(name)));
}

bool FileExists(const std::wstring& path) {
    const std::string resolved = ResolveNative(ToNativePath(path));
    return !resolved.empty() && KindOf(resolved) == EKind::File;
}

bool FolderExists(const std::wstring& path) {
    const std::string resolved = ResolveNative(ToNativePath(path));
    return !resolved.empty() && KindOf(resolved) == EKind::Folder;
}

std::FILE* OpenFile(const std::wstring& path, const char* mode) {
    if (path.empty() || !mode)
        return nullptr;
    const bool reads = mode[0] == 'r';
    EKind kind = EKind::Missing;
    std::string native = ResolveNative(ToNativePath(path), &kind);
    if (native.empty() || kind != EKind::File) {
        if (reads)
            return nullptr;
        native = qmxcore::ToUtf8(ResolvePathForWrite(path));
    }
    std::FILE* file = std::fopen(native.c_str(), mode);
    if (file && !reads)
        ForgetNativeFolderListing(ParentOf(native));
    return file;
}

std::FILE* OpenOwnFileForAppend(const std::wstring& path, bool empty) {
    if (path.empty())
        return nullptr;
    std::string native = ResolveNative(ToNativePath(path));
    if (native.empty())
        native = qmxcore::ToUtf8(ResolvePathForWrite(path));
    const int flags =
        O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | (empty ? O_TRUNC : 0);
    int fd = ::open(native.c_str(), flags, 0666);
    struct stat st;
    if (fd < 0 && errno == ELOOP && ::lstat(native.c_str(), &st) == 0 && S_ISLNK(st.st_mode) &&
        ::unlink(native.c_str()) == 0) {
        fd = ::open(native.c_str(), flags | O_EXCL, 0666);
    }
    if (fd < 0)
        return nullptr;
    // The stream's position is where its next row goes: the end.
    ::lseek(fd, 0, SEEK_END);
    std::FILE* file = ::fdopen(fd, "ab");
    if (!file) {
        ::close(fd);
        return nullptr;
    }
    ForgetNativeFolderListing(ParentOf(native));
    return file;
}

void ForgetFolderListing(const std::wstring& path) {
    ForgetNativeFolderListing(ParentOf(ToNativePath(path)));
}

long long FileSize(const std::wstring& path) {
    const std::string resolved = ResolveNative(ToNativePath(path));
    struct stat st;
    if (resolved.empty() || ::stat(resolved.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return static_cast<long long>(st.st_size);
}

namespace {

// A regular file opened for reading, with what fstat says of it; -1 when there is none.
// A path spelled as it is on disk opens at once: only a miss pays for the folder walk.
int OpenRegularFile(const std::wstring& path, struct stat& st) {
    if (path.empty())
        return -1;
    const std::string native = ToNativePath(path);
    int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        EKind kind = EKind::Missing;
        const std::string resolved = ResolveNative(native, &kind);
        if (resolved.empty() || kind != EKind::File)
            return -1;
        fd = ::open(resolved.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return -1;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

bool ReadWholeFile(const std::wstring& path, std::vector<unsigned char>& bytes) {
    bytes.clear();
    struct stat st;
    const int fd = OpenRegularFile(path, st);
    if (fd < 0)
        return false;
    // Straight into the vector, sized from the file with a byte to spare: a file as long
    // as it says is one read and one copy, not a stream buffer's reads and a second copy.
    const size_t expected = st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
    size_t size = 0;
    size_t room = expected + 1;
    bool ok = true;
    for (;;) {
        bytes.resize(size + room);
        const ssize_t got = ::read(fd, bytes.data() + size, room);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ok = false;
            break;
        }
        size += static_cast<size_t>(got);
        // A short read that reaches the size the file had is its end; a file that grew
        // meanwhile reads on until a read finds nothing.
        if (got == 0 || (static_cast<size_t>(got) < room && size >= expected))
            break;
        room = std::max<size_t>(room, 65536);
    }
    ::close(fd);
    bytes.resize(ok ? size : 0);
    return ok;
}

std::vector<SDirEntry> ScanFolder(const std::wstring& folder) {
    std::vector<SDirEntry> entries;
    const std::string resolved = ResolveNative(ToNativePath(folder.empty() ? L"." : folder));
    if (resolved.empty())
        return entries;
    DIR* dir = ::opendir(resolved.c_str());
    if (!dir)
        return entries;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        SDirEntry item;
        item.name = qmxcore::FromUtf8(entry->d_name);
        item.isFolder = KindOf(Join(resolved, entry->d_name)) == EKind::Folder;
        entries.push_back(std::move(item));
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(),
              [](const SDirEntry& a, const SDirEntry& b) { return a.name < b.name; });
    return entries;
}

}  // namespace platform
