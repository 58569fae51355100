/*
 * Measures elapsed seconds against a replaceable clock: GetElapsedTime returns the time since the
 * last reading, taken by the constructor, ZeroTimer or itself, and starts a new interval.
 */
#include "qmxcore/Timer.h"

#include <chrono>

namespace qmxcore {

double CSteadyClock::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

const IClock& SteadyClock() {
    static const CSteadyClock clock;
    return clock;
}

CTimer::CTimer(const IClock& clock) : mClock(&clock), mLast(clock.Now()) {}

void CTimer::ZeroTimer() {
    mLast = mClock->Now();
}

float CTimer::GetElapsedTime() {
    const double now = mClock->Now();
    const double elapsed = now - mLast;
    mLast = now;
    // A clock that stood still or stepped back gives 0, not a negative time.
    return elapsed > 0.0 ? static_cast<float>(elapsed) : 0.0f;
}

double CTimer::GetAbsoluteTime() const {
    return mClock->Now();
}

}  // namespace qmxcore
