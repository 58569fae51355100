/*
 * Replaces a file so that its name leads to either the old contents or the complete new ones: the
 * bytes go to a temporary file in the same folder, are synced, and are then renamed over the
 * target. The two public writers differ in how they settle on a path and then share WriteResolved.
 * A run that stops part way can leave its temporary file behind, and RemoveStaleTempFiles finds
 * such leftovers by the shape of their names. Two process-wide hooks, empty unless set, let a test
 * fail or replace the write calls.
 */
#include "platform/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "platform/Paths.h"
#include "qmxcore/WideText.h"

namespace platform {

namespace {

std::function<bool(size_t)>& FaultHook() {
    static std::function<bool(size_t)> hook;
    return hook;
}

std::function<ssize_t(int, const void*, size_t)>& WriteCall() {
    static std::function<ssize_t(int, const void*, size_t)> call;
    return call;
}

constexpr std::wstring_view kTempMark = L".tmp";
// mkstemp's six replaced characters.
constexpr size_t kTempSuffixChars = 6;

// Loops because write may take fewer bytes than asked, and only the bytes taken move the offset.
// If each call takes all it is offered, 150000 bytes go out as 65536, 65536 and 18928. A size of 0
// succeeds without any call.
bool WriteAll(int fd, const unsigned char* bytes, size_t size) {
    constexpr size_t kChunk = 64 * 1024;
    size_t offset = 0;
    while (offset < size) {
        if (FaultHook() && !FaultHook()(offset))
            return false;
        const size_t want = std::min(kChunk, size - offset);
        const ssize_t wrote =
            WriteCall() ? WriteCall()(fd, bytes + offset, want) : ::write(fd, bytes + offset, want);
        if (wrote < 0) {
            // A signal came before any byte was taken, so the same offset is tried again, fault
            // hook included.
            if (errno == EINTR)
                continue;
            return false;
        }
        // A disk that takes nothing would be asked again forever.
        if (wrote == 0)
            return false;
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

// umask can only be read by setting it, so the old mask is put back at once. A mask of 022 gives
// 0644.
mode_t ModeForNewFile() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool WriteResolved(const std::wstring& target, const void* data, size_t size) {
    const std::string native = qmxcore::ToUtf8(target);
    const size_t slash = native.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : native.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? native : native.substr(slash + 1);
    if (name.empty())
        return false;

    // A FIFO, a device or a folder of that name is no file of ours to replace.
    struct stat old;
    const bool exists = ::stat(native.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        return false;

    // The temporary file sits beside the target because rename cannot cross file systems.
    // TargetOfTempFile parses this pattern, so the two must change together.
    std::string temp = folder + "." + name + ".tmpXXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;

    // mkstemp creates the file as 0600, so the replaced file's permissions, or those of an
    // ordinary new file, have to be set explicitly.
    const mode_t mode = exists ? (old.st_mode & 07777) : ModeForNewFile();
    bool ok = ::fchmod(fd, mode) == 0;
    ok = ok && WriteAll(fd, static_cast<const unsigned char*>(data), size);
    // Syncing before the rename keeps a power loss from leaving the new name on data that never
    // reached the disk.
    ok = ok && ::fsync(fd) == 0;
    // close stands first so that the descriptor is released even after an earlier step failed.
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), native.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    ForgetFolderListing(target);
    // The new contents are already in place here, so a folder that cannot be synced does not turn
    // the result into a failure.
    SyncFolder(folder);
    return true;
}

}  // namespace

void SetWriteFaultHookForTests(std::function<bool(size_t offset)> hook) {
    FaultHook() = std::move(hook);
}

void SetWriteCallForTests(std::function<ssize_t(int, const void*, size_t)> call) {
    WriteCall() = std::move(call);
}

bool WriteFileAtomically(const std::wstring& path, const void* data, size_t size) {
    if (path.empty() || (size > 0 && !data))
        return false;
    // Replace the file that is there, whatever case it is spelt in.
    std::wstring target = ResolveExistingPath(path);
    if (!target.empty() && !FileExists(target) && !FolderExists(target))
        return false;  // a FIFO or a device: no file of ours
    if (target.empty() || !FileExists(target))
        target = ResolvePathForWrite(path);
    return WriteResolved(target, data, size);
}

bool WriteFileAtomicallyExactName(const std::wstring& path, const void* data, size_t size) {
    if (path.empty() || (size > 0 && !data))
        return false;
    return WriteResolved(ResolvePathForWrite(path), data, size);
}

// Takes the target's name back out of a temporary one, or gives an empty string when the shape
// differs. For ".save.dat.tmpAb12Cd" the size is 19 and the tail 10, so the mark starts at 9 and
// the 8 characters from index 1 are "save.dat".
std::wstring TargetOfTempFile(const std::wstring& fileName) {
    const size_t tail = kTempMark.size() + kTempSuffixChars;
    // A dot, a target of at least one character, the mark and the suffix.
    if (fileName.size() < 2 + tail || fileName.front() != L'.')
        return std::wstring();
    const size_t mark = fileName.size() - tail;
    if (std::wstring_view(fileName).substr(mark, kTempMark.size()) != kTempMark)
        return std::wstring();
    for (size_t i = mark + kTempMark.size(); i < fileName.size(); ++i) {
        const wchar_t c = fileName[i];
        const bool alnum =
            (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
        if (!alnum)
            return std::wstring();
    }
    return fileName.substr(1, mark - 1);
}

std::vector<std::wstring> RemoveStaleTempFiles(
    const std::wstring& folder, const std::function<bool(const std::wstring& target)>& owned) {
    std::vector<std::wstring> removed;
    const std::wstring resolved = ResolveExistingPath(folder);
    if (resolved.empty())
        return removed;
    for (const SDirEntry& entry : ScanFolder(resolved)) {
        if (entry.isFolder)
            continue;
        const std::wstring target = TargetOfTempFile(entry.name);
        // The name's shape alone does not prove whose file it is, so the caller decides by target
        // before anything is deleted.
        if (target.empty() || !owned(target))
            continue;
        const std::string native = qmxcore::ToUtf8(resolved + L"/" + entry.name);
        struct stat st;
        // Only a plain file: a link of that name may point anywhere.
        if (::lstat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (::unlink(native.c_str()) == 0)
            removed.push_back(entry.name);
    }
    return removed;
}

// Tries a real write and sync instead of reading permission bits, so a full or read-only disk is
// noticed too. The probe's name fits the temporary pattern, with "write-check" as its target.
bool CanWriteIn(const std::wstring& folder) {
    const std::wstring resolved = ResolveExistingPath(folder.empty() ? L"." : folder);
    if (resolved.empty() || !FolderExists(resolved))
        return false;
    std::string temp = qmxcore::ToUtf8(resolved) + "/.write-check.tmpXXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    const unsigned char byte = 0;
    bool ok = WriteAll(fd, &byte, 1) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ::unlink(temp.c_str());
    return ok;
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
