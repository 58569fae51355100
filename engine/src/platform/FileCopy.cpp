/*
 * Copies a file to a name that must not exist yet, reporting an occupied name apart from other
 * failures. The data goes through a fixed buffer, is flushed to disk, and a target left incomplete
 * is removed.
 */
#include "platform/FileCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/Paths.h"

namespace platform {

namespace {

bool WriteAllForCopy(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        // A write may take only part of the data: if 40000 of 65536 bytes go out, the next pass
        // sends the remaining 25536.
        bytes += written;
        size -= size_t(written);
    }
    return true;
}

bool CopyBytesForCopy(int in, int out) {
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        if (!WriteAllForCopy(out, buffer, size_t(got)))
            return false;
    }
}

}  // namespace

ECopyResult CopyFileNoOverwrite(const std::wstring& from, const std::wstring& to) {
    const std::wstring source = ResolveExistingPath(from);
    if (source.empty() || !FileExists(source))
        return ECopyResult::Failed;
    // The target's folder is found ignoring case like every other path of the game; the
    // name itself is taken as given.
    const std::string target = ToNativePath(ResolvePathForWrite(to));
    // lstat does not follow links, so even a dangling symbolic link counts as an existing target.
    struct stat existing {};
    if (::lstat(target.c_str(), &existing) == 0)
        return ECopyResult::Exists;
    const int in = ::open(ToNativePath(source).c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return ECopyResult::Failed;
    // O_EXCL makes the kernel refuse a file that appeared since the check above.
    const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0) {
        // Saved first, since close may change errno.
        const int error = errno;
        ::close(in);
        return error == EEXIST ? ECopyResult::Exists : ECopyResult::Failed;
    }
    bool ok = CopyBytesForCopy(in, out);
    ::close(in);
    // The call stands before "&& ok" so that it runs even when an earlier step failed; for close
    // this frees the descriptor.
    ok = ::fsync(out) == 0 && ok;
    ok = ::close(out) == 0 && ok;
    if (!ok)
        ::unlink(target.c_str());
    ForgetFolderListing(to);
    return ok ? ECopyResult::Copied : ECopyResult::Failed;
}

}  // namespace platform
