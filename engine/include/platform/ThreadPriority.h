#pragma once
// Where threads run: the main thread pinned to one processor (so the frame timer's clock
// readings never jump between cores), the frame-timer thread as urgent as the system lets.
namespace platform {

// Pins the calling thread to the first processor it is allowed on; false when it cannot.
// On Linux every thread the pinned one starts afterwards inherits the pin (the GL driver's
// workers too): pin the main thread only once those exist.
bool PinCurrentThreadToFirstProcessor();
// Gives the calling thread every processor the process had before any pin; for threads
// of our own that a pinned thread starts.
bool UnpinCurrentThread();
// How many processors the calling thread may run on (0 when unknown).
int CountCurrentThreadProcessors();
// The highest scheduling priority the process may take for the calling thread (real-time
// round robin when permitted, else the lowest nice value allowed); false when unchanged.
bool RaiseCurrentThreadToTimeCritical();

}  // namespace platform
