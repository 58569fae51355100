// The scene's delayed-command queue: commands wait for their drawn delay and run in order
// of lateness; a flush runs everything now (before a save, when the modes are reset).
#include "Levels/ActionRunner.h"
#include "Levels/BaseBack.h"

bool CBaseBack::IsDelayedQueueEmpty() const {
    return mDelayedCommands.empty();
}

void CBaseBack::UpdateDelayedCommands(float dt) {
    action_runner::UpdateDelayedQueue(
        mDelayedCommands, mNextDelayedSerial, dt,
        [this](SActionCommand& command, int type) { ExecuteCommand(command, type, 0); });
}

void CBaseBack::FlushDelayedCommands() {
    action_runner::FlushDelayedQueue(mDelayedCommands, [this](SActionCommand& command, int type) {
        ExecuteCommand(command, type, 0);
    });
}
