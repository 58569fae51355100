#include "platform/Paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <cstdint>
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

// Never waits: a FIFO opened for reading would block until a writer came.
constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// Reads and writes of a regular file after the check block as they always do.
void ClearNonBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

// A regular file opened for reading by its native path; -1 for anything else.
int OpenRegularNative(const std::string& native) {
    const int fd = ::open(native.c_str(), kReadFlags);
    if (fd < 0)
        return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    ClearNonBlocking(fd);
    return fd;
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
    if (reads) {
        if (native.empty() || kind != EKind::File)
            return nullptr;
        if (std::strchr(mode, '+') != nullptr)
            return std::fopen(native.c_str(), mode);
        // Not fopen: a FIFO put in the file's place since the look would hold it for ever.
        const int fd = OpenRegularNative(native);
        if (fd < 0)
            return nullptr;
        std::FILE* file = ::fdopen(fd, mode);
        if (!file)
            ::close(fd);
        return file;
    }
    if (native.empty() || kind != EKind::File)
        native = qmxcore::ToUtf8(ResolvePathForWrite(path));
    std::FILE* file = std::fopen(native.c_str(), mode);
    if (file)
        ForgetNativeFolderListing(ParentOf(native));
    return file;
}

std::FILE* OpenOwnFileForAppend(const std::wstring& path, bool empty) {
    if (path.empty())
        return nullptr;
    std::string native = ResolveNative(ToNativePath(path));
    if (native.empty())
        native = qmxcore::ToUtf8(ResolvePathForWrite(path));
    // Without O_NONBLOCK a FIFO of that name would hold the open until a reader came.
    const int flags = O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY |
                      O_CLOEXEC | (empty ? O_TRUNC : 0);
    int fd = ::open(native.c_str(), flags, 0666);
    struct stat st;
    if (fd < 0 && errno == ELOOP && ::lstat(native.c_str(), &st) == 0 && S_ISLNK(st.st_mode) &&
        ::unlink(native.c_str()) == 0) {
        fd = ::open(native.c_str(), flags | O_EXCL, 0666);
    }
    if (fd < 0)
        return nullptr;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    ClearNonBlocking(fd);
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

// A regular file opened for reading, with what fstat says of it; -1 when there is none
// (`why` says whether nothing was there or something that is no regular file).
// A path spelled as it is on disk opens at once: only a miss pays for the folder walk.
int OpenRegularFile(const std::wstring& path, struct stat& st, EFileRead& why) {
    why = EFileRead::Missing;
    if (path.empty())
        return -1;
    const std::string native = ToNativePath(path);
    int fd = ::open(native.c_str(), kReadFlags);
    if (fd < 0) {
        EKind kind = EKind::Missing;
        const std::string resolved = ResolveNative(native, &kind);
        if (resolved.empty())
            return -1;
        if (kind != EKind::File) {
            why = EFileRead::NotRegular;
            return -1;
        }
        fd = ::open(resolved.c_str(), kReadFlags);
        if (fd < 0)
            return -1;
    }
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        why = EFileRead::Failed;
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        why = EFileRead::NotRegular;
        return -1;
    }
    ClearNonBlocking(fd);
    return fd;
}

}  // namespace

bool ReadWholeFile(const std::wstring& path, std::vector<unsigned char>& bytes) {
    return ReadFileAtMost(path, SIZE_MAX, bytes) == EFileRead::Read;
}

EFileRead ReadFileAtMost(const std::wstring& path, size_t maxBytes,
                         std::vector<unsigned char>& bytes) {
    bytes.clear();
    struct stat st;
    EFileRead why = EFileRead::Missing;
    const int fd = OpenRegularFile(path, st, why);
    if (fd < 0)
        return why;
    const size_t expected = st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
    if (expected > maxBytes) {
        ::close(fd);
        return EFileRead::TooLarge;
    }
    // Straight into the vector, sized from the file with a byte to spare: a file as long
    // as it says is one read and one copy, not a stream buffer's reads and a second copy.
    // The spare byte also tells a file that grew past the bound meanwhile.
    const size_t limit = maxBytes == SIZE_MAX ? SIZE_MAX : maxBytes + 1;
    size_t size = 0;
    size_t room = expected + 1;
    EFileRead result = EFileRead::Read;
    for (;;) {
        if (size >= limit) {
            result = EFileRead::TooLarge;
            break;
        }
        room = std::min(room, limit - size);
        bytes.resize(size + room);
        const ssize_t got = ::read(fd, bytes.data() + size, room);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            result = EFileRead::Failed;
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
    if (result == EFileRead::Read && size > maxBytes)
        result = EFileRead::TooLarge;
    bytes.resize(result == EFileRead::Read ? size : 0);
    return result;
}

EFileRead LookAtFile(const std::wstring& path, size_t maxBytes) {
    const std::string resolved = ResolveNative(ToNativePath(path));
    struct stat st;
    if (resolved.empty() || ::stat(resolved.c_str(), &st) != 0)
        return EFileRead::Missing;
    if (!S_ISREG(st.st_mode))
        return EFileRead::NotRegular;
    if (st.st_size > 0 && static_cast<unsigned long long>(st.st_size) > maxBytes)
        return EFileRead::TooLarge;
    return EFileRead::Read;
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
