#pragma once
// Paces the main loop. A worker thread sleeps one period and signals an auto-reset event;
// the main loop waits on it before each frame. Ticks that fall during a slow frame leave
// the event signalled once, so the loop never races to catch up.
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "platform/AutoResetEvent.h"

// What the main loop waits on before a frame. Tests hand in one that moves their clock.
class IFrameTick {
public:
    virtual ~IFrameTick() = default;
    virtual void WaitTick() = 0;
};

class CFrameTimer : public IFrameTick {
public:
    using Sleeper = std::function<void(int milliseconds)>;

    CFrameTimer();
    // The worker sleeps through `sleeper` (tests hold it on a gate they open).
    explicit CFrameTimer(Sleeper sleeper);
    ~CFrameTimer() override;
    CFrameTimer(const CFrameTimer&) = delete;
    CFrameTimer& operator=(const CFrameTimer&) = delete;

    // 1000 / fps whole milliseconds (60 gives 16). 0 stops the worker and waits for it.
    void SetFps(int fps);
    // Blocks until the next tick; returns at once when the timer is stopped.
    void WaitTick() override;
    // A tick is waiting: takes it. Never blocks.
    bool TryWaitTick();
    void Stop() { SetFps(0); }
    int GetPeriodMs() const { return mPeriodMs.load(); }
    bool IsRunning() const { return mThread.joinable(); }

private:
    void Run();

    Sleeper mSleeper;
    // Written by the main thread, read by the worker each turn: 0 ends it.
    std::atomic<int> mPeriodMs{0};
    std::unique_ptr<platform::CAutoResetEvent> mEvent;
    std::thread mThread;
};

extern CFrameTimer FrameTimer;
