#pragma once
// One running copy of the game per window title. The first copy listens on a local socket
// whose name stands for the key (no file: it works with a read-only home) and holds a lock
// file in the user's runtime folder when it can; a later copy finds the name or the lock
// taken, asks the first through the socket to restore and raise its window, and leaves.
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

    // Takes the socket name and the lock of `key` in `folder`. kAlreadyRunning when another
    // process holds either; kFailed when neither can be had (the game then runs without
    // the guard). A folder that cannot be written leaves the socket alone as the guard.
    EResult Acquire(const std::wstring& folder, const std::wstring& key);
    // Asks the holder of `key` to restore and raise its window; false when unreachable.
    static bool AskRunningToShow(const std::wstring& folder, const std::wstring& key);
    // Show requests that arrived since the last call; never blocks.
    int PollShowRequests();
    void Release();
    bool IsFirst() const { return mLock.IsHeld() || mSocket >= 0; }

    // The lock file's name for a key: its letters and digits plus a hash of the whole key.
    static std::wstring LockFileName(const std::wstring& key);

private:
    CFileLock mLock;
    int mSocket = -1;
};

}  // namespace platform
