#pragma once
// One running copy of the game per window title. The first copy holds a lock file in the
// user's runtime folder and listens on a local socket; a later copy finds the lock held,
// asks the first through the socket to restore and raise its window, and leaves.
// Locks are flock()s: the system drops them when a process ends, however it ends, so a
// crashed copy never blocks the next start.
#include <string>

namespace platform {

// $XDG_RUNTIME_DIR when it names an absolute folder, else `fallback` (created when
// missing; the variable is unset for root and in many service sessions).
std::wstring GetRuntimeFolder(const std::wstring& fallback);

// An advisory lock on a file, held from TryLock until Unlock or destruction.
class CFileLock {
public:
    CFileLock() = default;
    ~CFileLock();
    CFileLock(const CFileLock&) = delete;
    CFileLock& operator=(const CFileLock&) = delete;

    // true: this object holds the lock now. false: someone else does, or the file cannot
    // be opened. The file is created when missing and never truncated.
    bool TryLock(const std::wstring& path);
    bool IsHeld() const { return mFd >= 0; }
    void Unlock();

private:
    int mFd = -1;
};

class CSingleInstance {
public:
    enum EResult { kFirst, kAlreadyRunning, kFailed };

    CSingleInstance() = default;
    ~CSingleInstance();
    CSingleInstance(const CSingleInstance&) = delete;
    CSingleInstance& operator=(const CSingleInstance&) = delete;

    // Takes the lock of `key` in `folder` and starts listening. kAlreadyRunning when
    // another process holds it; kFailed when the folder or socket cannot be used (the
    // game then runs without the guard).
    EResult Acquire(const std::wstring& folder, const std::wstring& key);
    // Asks the holder of `key` to restore and raise its window; false when unreachable.
    static bool AskRunningToShow(const std::wstring& folder, const std::wstring& key);
    // Show requests that arrived since the last call; never blocks.
    int PollShowRequests();
    void Release();
    bool IsFirst() const { return mLock.IsHeld(); }

    // The lock file's name for a key: its letters and digits plus a hash of the whole key.
    static std::wstring LockFileName(const std::wstring& key);

private:
    CFileLock mLock;
    int mSocket = -1;
};

}  // namespace platform
