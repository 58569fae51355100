#pragma once
// The frame timer. It reads time from a clock source so tests can drive it by hand
// instead of sleeping; the game uses the steady clock.
namespace qmxcore {

// Seconds on a clock that never goes backwards; the origin is the clock's own.
class IClock {
public:
    virtual ~IClock() = default;
    virtual double Now() const = 0;
};

class CSteadyClock : public IClock {
public:
    double Now() const override;
};

// Time moves only when a test says so.
class CManualClock : public IClock {
public:
    explicit CManualClock(double start = 0.0) : mNow(start) {}
    double Now() const override { return mNow; }
    void Advance(double seconds) { mNow += seconds; }

private:
    double mNow;
};

// The process-wide steady clock.
const IClock& SteadyClock();

class CTimer {
public:
    CTimer() : CTimer(SteadyClock()) {}
    // The clock is borrowed and must outlive the timer.
    explicit CTimer(const IClock& clock);

    // Restarts the elapsed-time measure from now.
    void ZeroTimer();
    // Seconds since the previous call (or since ZeroTimer or construction); never negative.
    float GetElapsedTime();
    // Seconds on the timer's clock.
    double GetAbsoluteTime() const;

private:
    const IClock* mClock;
    double mLast;
};

}  // namespace qmxcore
