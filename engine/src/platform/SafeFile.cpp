#include "platform/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/Paths.h"
#include "qmxcore/WideText.h"

namespace platform {

namespace {

std::function<bool(size_t)>& FaultHook() {
    static std::function<bool(size_t)> hook;
    return hook;
}

bool WriteAll(int fd, const unsigned char* bytes, size_t size) {
    constexpr size_t kChunk = 64 * 1024;
    size_t offset = 0;
    while (offset < size) {
        if (FaultHook() && !FaultHook()(offset))
            return false;
        const size_t want = std::min(kChunk, size - offset);
        const ssize_t wrote = ::write(fd, bytes + offset, want);
        if (wrote < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        offset += static_cast<size_t>(wrote);
    }
    return true;
}

// The rename is only durable once the folder entry itself is synced.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

mode_t ModeForNewFile() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

void SetWriteFaultHookForTests(std::function<bool(size_t offset)> hook) {
    FaultHook() = std::move(hook);
}

bool WriteFileAtomically(const std::wstring& path, const void* data, size_t size) {
    if (path.empty() || (size > 0 && !data))
        return false;
    // Replace the file that is there, whatever case it is spelt in.
    std::wstring target = ResolveExistingPath(path);
    if (target.empty() || !FileExists(target))
        target = ResolvePathForWrite(path);
    const std::string native = qmxcore::ToUtf8(target);
    const size_t slash = native.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : native.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? native : native.substr(slash + 1);
    if (name.empty())
        return false;

    std::string temp = folder + "." + name + ".tmpXXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;

    struct stat old;
    const mode_t mode =
        ::stat(native.c_str(), &old) == 0 ? (old.st_mode & 07777) : ModeForNewFile();
    bool ok = ::fchmod(fd, mode) == 0;
    ok = ok && WriteAll(fd, static_cast<const unsigned char*>(data), size);
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), native.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    ForgetFolderListing(target);
    SyncFolder(folder);
    return true;
}

bool RemoveFile(const std::wstring& path) {
    const std::wstring resolved = ResolveExistingPath(path);
    if (resolved.empty())
        return false;
    const bool removed = ::unlink(qmxcore::ToUtf8(resolved).c_str()) == 0;
    ForgetFolderListing(resolved);
    return removed;
}

}  // namespace platform
