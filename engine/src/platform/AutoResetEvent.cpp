/*
 * A flag under a mutex that one waiter consumes: Set raises it, Wait and TryWait lower it, so
 * several Sets before a wait count as one.
 */
#include "platform/AutoResetEvent.h"

namespace platform {

void CAutoResetEvent::Set() {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mSignalled = true;
    }
    mCondition.notify_one();
}

void CAutoResetEvent::Wait() {
    std::unique_lock<std::mutex> lock(mMutex);
    mCondition.wait(lock, [this] { return mSignalled; });
    mSignalled = false;
}

bool CAutoResetEvent::TryWait() {
    std::lock_guard<std::mutex> lock(mMutex);
    const bool was = mSignalled;
    mSignalled = false;
    return was;
}

}  // namespace platform
