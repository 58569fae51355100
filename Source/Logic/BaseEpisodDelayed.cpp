// The episode's delayed-command queue: commands wait for their drawn delay and run in order
// of lateness; a flush (before a save) runs everything now.
#include "Levels/ActionRunner.h"
#include "Logic/BaseEpisod.h"

void CBaseEpisod::UpdateDelayedCommands(float dt) {
    action_runner::UpdateDelayedQueue(
        DelayedCommands, NextDelayedSerial, dt,
        [this](SActionCommand& command, int type) { ExecuteCommand(command, type, 0); });
}

void CBaseEpisod::FlushDelayedCommands() {
    action_runner::FlushDelayedQueue(DelayedCommands, [this](SActionCommand& command, int type) {
        ExecuteCommand(command, type, 0);
    });
}
