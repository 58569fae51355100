/*
 * A worker thread sleeps one period at a time and signals an auto-reset event, on which callers
 * wait or poll.
 */
#include "FrameTimer.h"

#include <chrono>

#include "platform/ThreadPriority.h"

CFrameTimer::CFrameTimer()
    : CFrameTimer([](int milliseconds) {
          std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
      }) {}

CFrameTimer::CFrameTimer(Sleeper sleeper) : mSleeper(std::move(sleeper)) {}

CFrameTimer::~CFrameTimer() {
    Stop();
}

void CFrameTimer::SetFps(int fps) {
    // 60 fps gives 1000 / 60 = 16 ms; zero, negative or above 1000 gives 0, which ends Run.
    mPeriodMs = fps > 0 ? 1000 / fps : 0;
    if (mPeriodMs > 0) {
        if (!mEvent) {
            mEvent = std::make_unique<platform::CAutoResetEvent>();
        }
        if (!mThread.joinable()) {
            mThread = std::thread([this] { Run(); });
        }
        return;
    }
    if (mThread.joinable()) {
        // Run may signal until it reads the 0, so the event outlives the thread.
        mThread.join();
    }
    mEvent.reset();
}

void CFrameTimer::WaitTick() {
    if (mEvent) {
        mEvent->Wait();
    }
}

bool CFrameTimer::TryWaitTick() {
    return mEvent && mEvent->TryWait();
}

void CFrameTimer::Run() {
    platform::RaiseCurrentThreadToTimeCritical();
    for (int period = mPeriodMs.load(); period != 0; period = mPeriodMs.load()) {
        mSleeper(period);
        mEvent->Set();
    }
}
