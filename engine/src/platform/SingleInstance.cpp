#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <sys/time.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/Folders.h"
#include "platform/Paths.h"
#include "qmxcore/WideText.h"

namespace platform {

namespace {

constexpr char kShowRequest[] = "show\n";

uint64_t Fnv1a(const std::string& bytes) {
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : bytes) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    return hash;
}

// An abstract socket (no file to go stale, no path-length limit), named by the user and
// the lock file, so two users or two lock folders never meet.
socklen_t SocketAddress(const std::wstring& lockPath, sockaddr_un& address) {
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    char name[96];
    const int length = std::snprintf(
        name, sizeof(name), "qmx-instance-%u-%016llx", static_cast<unsigned>(getuid()),
        static_cast<unsigned long long>(Fnv1a(ToNativePath(lockPath))));
    std::memcpy(address.sun_path + 1, name, static_cast<size_t>(length));
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
}

std::wstring LockPath(const std::wstring& folder, const std::wstring& key) {
    return folder + L"/" + CSingleInstance::LockFileName(key);
}

}  // namespace

std::wstring GetRuntimeFolder(const std::wstring& fallback) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && FolderExists(qmxcore::FromUtf8(runtime))) {
        return qmxcore::FromUtf8(runtime);
    }
    CreateFolders(fallback);
    return fallback;
}

CFileLock::~CFileLock() {
    Unlock();
}

bool CFileLock::TryLock(const std::wstring& path) {
    Unlock();
    // Neither a FIFO of that name may hold the start nor a link create its target.
    const int fd = ::open(ToNativePath(path).c_str(),
                          O_RDWR | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    mFd = fd;
    return true;
}

void CFileLock::Unlock() {
    if (mFd >= 0) {
        ::flock(mFd, LOCK_UN);
        ::close(mFd);
        mFd = -1;
    }
}

CSingleInstance::~CSingleInstance() {
    Release();
}

std::wstring CSingleInstance::LockFileName(const std::wstring& key) {
    std::wstring readable;
    for (wchar_t c : key) {
        const bool plain =
            (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9');
        readable += plain ? c : L'_';
        if (readable.size() >= 40) {
            break;
        }
    }
    wchar_t hash[24];
    std::swprintf(hash, 24, L"%016llx",
                  static_cast<unsigned long long>(Fnv1a(qmxcore::ToUtf8(key))));
    return readable + L"-" + hash + L".lock";
}

CSingleInstance::EResult CSingleInstance::Acquire(const std::wstring& folder,
                                                  const std::wstring& key) {
    Release();
    const std::wstring path = LockPath(folder, key);
    // The socket's name is the guard that needs no folder: binding it is atomic, and a
    // read-only or missing lock folder must not let two copies run.
    mSocket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (mSocket >= 0) {
        sockaddr_un address;
        const socklen_t length = SocketAddress(path, address);
        if (::bind(mSocket, reinterpret_cast<sockaddr*>(&address), length) != 0) {
            const bool taken = errno == EADDRINUSE;
            ::close(mSocket);
            mSocket = -1;
            if (taken) {
                return kAlreadyRunning;
            }
        } else if (::listen(mSocket, 4) != 0) {
            ::close(mSocket);
            mSocket = -1;
        }
    }
    if (!mLock.TryLock(path)) {
        // A lock file that cannot even be opened is not another copy.
        const int fd = ::open(ToNativePath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            return mSocket >= 0 ? kFirst : kFailed;
        }
        ::close(fd);
        // Held by a copy whose socket could not be made.
        if (mSocket >= 0) {
            ::close(mSocket);
            mSocket = -1;
        }
        return kAlreadyRunning;
    }
    return kFirst;
}

bool CSingleInstance::AskRunningToShow(const std::wstring& folder, const std::wstring& key) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    sockaddr_un address;
    const socklen_t length = SocketAddress(LockPath(folder, key), address);
    bool sent = false;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0) {
        const ssize_t size = static_cast<ssize_t>(sizeof(kShowRequest) - 1);
        sent = ::send(fd, kShowRequest, static_cast<size_t>(size), MSG_NOSIGNAL) == size;
    }
    ::close(fd);
    return sent;
}

int CSingleInstance::PollShowRequests() {
    if (mSocket < 0) {
        return 0;
    }
    int requests = 0;
    for (;;) {
        const int client = ::accept4(mSocket, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            break;
        }
        // The asking copy writes before it closes; a short blocking read is enough, and a
        // silent client is given up on after a moment.
        timeval wait{0, 200000};
        ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
        char buffer[16] = {};
        const ssize_t got = ::recv(client, buffer, sizeof(buffer) - 1, 0);
        if (got >= 4 && std::strncmp(buffer, kShowRequest, 4) == 0) {
            ++requests;
        }
        ::close(client);
    }
    return requests;
}

void CSingleInstance::Release() {
    if (mSocket >= 0) {
        ::close(mSocket);
        mSocket = -1;
    }
    mLock.Unlock();
}

}  // namespace platform
