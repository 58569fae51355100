#pragma once
// Where threads run: every thread free on every processor the process may use, the
// frame-timer thread as urgent as the system lets.
namespace platform {

// The start's pin of the main thread. On Linux a no-op that returns true: the game's clock
// is monotonic on every core, so a pin would only make every copy of the game (and every
// test run beside it) share one core. The thread keeps the processors it has.
bool PinCurrentThreadToFirstProcessor();
// How many processors the calling thread may run on (0 when unknown).
int CountCurrentThreadProcessors();
// The highest scheduling priority the process may take for the calling thread (real-time
// round robin when permitted, else the lowest nice value allowed); false when unchanged.
bool RaiseCurrentThreadToTimeCritical();

}  // namespace platform
