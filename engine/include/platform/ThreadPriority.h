#pragma once
// Where threads run: the main thread pinned to one processor (so the frame timer's clock
// readings never jump between cores), the frame-timer thread as urgent as the system lets.
namespace platform {

// Pins the calling thread to the first processor it is allowed on; false when it cannot.
bool PinCurrentThreadToFirstProcessor();
// The highest scheduling priority the process may take for the calling thread (real-time
// round robin when permitted, else the lowest nice value allowed); false when unchanged.
bool RaiseCurrentThreadToTimeCritical();

}  // namespace platform
