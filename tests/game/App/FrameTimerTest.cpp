// The frame timer's worker sleeps through a gate the test opens, so ticks happen exactly
// when the test says and nothing waits on real time.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "FrameTimer.h"

namespace {

struct SGate {
    std::mutex mutex;
    std::condition_variable changed;
    int entered = 0;  // sleeps begun
    int opened = 0;   // sleeps allowed to end
    int passed = 0;
    bool quit = false;
    int lastPeriod = 0;

    void Sleep(int milliseconds) {
        std::unique_lock<std::mutex> lock(mutex);
        lastPeriod = milliseconds;
        ++entered;
        changed.notify_all();
        changed.wait(lock, [this] { return quit || opened > passed; });
        ++passed;
    }
    void Open(int count) {
        std::lock_guard<std::mutex> lock(mutex);
        opened += count;
        changed.notify_all();
    }
    void WaitEntered(int count) {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return entered >= count; });
    }
    void Quit() {
        std::lock_guard<std::mutex> lock(mutex);
        quit = true;
        changed.notify_all();
    }
};

// The worker may run at real-time priority on the test's processor: it must never spin,
// so the period drops to 0 before its last sleep is let go.
void StopThroughGate(CFrameTimer& timer, SGate& gate) {
    std::thread stopper([&timer] { timer.Stop(); });
    while (timer.GetPeriodMs() != 0) {
        std::this_thread::yield();
    }
    gate.Quit();
    stopper.join();
}

TEST(FrameTimer, TicksDuringASlowFrameLeaveOneTick) {
    SGate gate;
    CFrameTimer timer([&gate](int ms) { gate.Sleep(ms); });
    timer.SetFps(60);
    EXPECT_EQ(timer.GetPeriodMs(), 16);
    EXPECT_TRUE(timer.IsRunning());
    gate.WaitEntered(1);
    EXPECT_FALSE(timer.TryWaitTick());

    // Three periods pass while the main loop is busy.
    gate.Open(3);
    gate.WaitEntered(4);
    EXPECT_EQ(gate.lastPeriod, 16);
    EXPECT_TRUE(timer.TryWaitTick());
    EXPECT_FALSE(timer.TryWaitTick());

    gate.Open(1);
    gate.WaitEntered(5);
    timer.WaitTick();  // signalled: returns at once
    EXPECT_FALSE(timer.TryWaitTick());

    StopThroughGate(timer, gate);
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_EQ(timer.GetPeriodMs(), 0);
    // Stopped: nothing to wait for.
    timer.WaitTick();
}

TEST(FrameTimer, PeriodIsWholeMilliseconds) {
    const int cases[][2] = {{60, 16}, {30, 33}, {1000, 1}, {0, 0}, {2000, 0}};
    for (const auto& c : cases) {
        SGate gate;
        CFrameTimer timer([&gate](int ms) { gate.Sleep(ms); });
        timer.SetFps(c[0]);
        EXPECT_EQ(timer.GetPeriodMs(), c[1]) << c[0] << " fps";
        EXPECT_EQ(timer.IsRunning(), c[1] != 0);
        if (timer.IsRunning()) {
            gate.WaitEntered(1);
        }
        StopThroughGate(timer, gate);
    }
}

}  // namespace
