#pragma once
// Memory the process has freed, given back to the system.
namespace platform {

// Hands the heap's free pages back to the system (a level let go leaves large holes that
// the allocator would otherwise keep resident); a few milliseconds, for moments when the
// player waits anyway. false when nothing was given back or the platform cannot.
bool ReturnFreeMemory();

}  // namespace platform
