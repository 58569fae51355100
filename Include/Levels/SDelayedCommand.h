#pragma once
// A command waiting in a scene's delayed queue. Its drawn delay counts down in
// Command.delay; Serial tells the commands queued while a due command ran, which inherit
// that command's lateness.
#include <cstdint>

#include "Player/SActionCommand.h"

struct SDelayedCommand {
    SActionCommand Command;
    uint64_t Serial = 0;
};
