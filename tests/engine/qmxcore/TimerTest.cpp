/*
 * Checks frame timing against a clock moved by hand, so the expected times are plain sums. Reading
 * the elapsed time also starts the next interval, which is why a second read at the same moment
 * gives 0.
 */
#include "qmxcore/Timer.h"

#include <gtest/gtest.h>

namespace {

using qmxcore::CManualClock;
using qmxcore::CTimer;

TEST(Timer, ElapsedIsTimeSinceThePreviousCall) {
    CManualClock clock(100.0);
    CTimer timer(clock);
    clock.Advance(0.25);
    EXPECT_FLOAT_EQ(timer.GetElapsedTime(), 0.25f);
    EXPECT_FLOAT_EQ(timer.GetElapsedTime(), 0.0f);
    clock.Advance(1.0 / 60.0);
    EXPECT_FLOAT_EQ(timer.GetElapsedTime(), 1.0f / 60.0f);
    EXPECT_DOUBLE_EQ(timer.GetAbsoluteTime(), 100.25 + 1.0 / 60.0);
}

TEST(Timer, ZeroTimerDropsTheTimeBeforeIt) {
    CManualClock clock;
    CTimer timer(clock);
    clock.Advance(30.0);  // e.g. a long load
    timer.ZeroTimer();
    clock.Advance(0.5);
    EXPECT_FLOAT_EQ(timer.GetElapsedTime(), 0.5f);
}

TEST(Timer, ClockGoingBackGivesNoNegativeFrame) {
    CManualClock clock(10.0);
    CTimer timer(clock);
    clock.Advance(-1.0);
    EXPECT_EQ(timer.GetElapsedTime(), 0.0f);
    // The step back made 9.0 the new starting point: 9.1 - 9.0 gives 0.1, whereas measuring from
    // 10.0 would still give 0.
    clock.Advance(0.1);
    EXPECT_NEAR(timer.GetElapsedTime(), 0.1f, 1e-6f);
}

TEST(Timer, SteadyClockNeverGoesBack) {
    CTimer timer;
    const double first = timer.GetAbsoluteTime();
    EXPECT_GE(timer.GetElapsedTime(), 0.0f);
    EXPECT_GE(timer.GetAbsoluteTime(), first);
}

}  // namespace
