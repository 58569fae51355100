#pragma once
// Counts what happens to the files of one folder, as the kernel reports it (inotify): the
// opens of a reader, the renames of a safe writer. Sees every road the code takes, with no
// hook in the code under test.
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <map>
#include <string>

namespace testing_support {

class CFileEventCounter {
public:
    // events: inotify's mask, e.g. IN_OPEN or IN_MOVED_TO.
    CFileEventCounter(const std::string& folder, uint32_t events) {
        mFd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (mFd >= 0)
            mWatch = ::inotify_add_watch(mFd, folder.c_str(), events);
    }
    ~CFileEventCounter() {
        if (mFd >= 0)
            ::close(mFd);
    }
    CFileEventCounter(const CFileEventCounter&) = delete;
    CFileEventCounter& operator=(const CFileEventCounter&) = delete;

    bool Ready() const { return mFd >= 0 && mWatch >= 0; }
    // Adds the events so far to `counts` (file name -> events; the folder's own events and
    // its sub-folders' are left out). False when the kernel's queue overflowed.
    bool Drain(std::map<std::string, int>& counts) {
        alignas(inotify_event) char buffer[64 * 1024];
        for (;;) {
            const ssize_t got = ::read(mFd, buffer, sizeof buffer);
            if (got <= 0)
                return got == 0 || errno == EAGAIN;
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->mask & IN_Q_OVERFLOW)
                    return false;
                if (event->len > 0 && !(event->mask & IN_ISDIR))
                    ++counts[event->name];
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    int mFd = -1;
    int mWatch = -1;
};

}  // namespace testing_support
