#pragma once
// An event that wakes one waiter and resets itself, like a Windows auto-reset event: any
// number of Set calls before a Wait leave it signalled once.
#include <condition_variable>
#include <mutex>

namespace platform {

class CAutoResetEvent {
public:
    void Set();
    // Blocks until signalled, then resets.
    void Wait();
    // Resets and returns true when signalled; never blocks.
    bool TryWait();

private:
    std::mutex mMutex;
    std::condition_variable mCondition;
    bool mSignalled = false;
};

}  // namespace platform
