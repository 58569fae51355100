// The scene's delayed-command queue: commands wait for their drawn delay and run in order
// of lateness; a flush runs everything now (before a save, when the modes are reset).
#include <algorithm>
#include <string>
#include <vector>

#include "Levels/BaseBack.h"

namespace {

// Delays of this size and more mean "not before the scene is left": a flush drops them.
constexpr float kFlushLimit = 10000.0f;

// Chained commands that are due already run in the same frame, pass after pass. Data whose
// chain never catches up with the frame (delays too small to change the lateness of a
// float) would hold the frame forever; after this many passes the rest waits a frame.
constexpr int kMaxChainPasses = 1000;

bool IsActionRun(const SActionCommand& command) {
    return command.verb == AV_Run && (command.type == AT_Action || command.type == AT_ActionE);
}

}  // namespace

bool CBaseBack::IsDelayedQueueEmpty() const {
    return mDelayedCommands.empty();
}

void CBaseBack::UpdateDelayedCommands(float dt) {
    for (int pass = 0; pass < kMaxChainPasses; ++pass) {
        // The due commands leave the queue first, so a command that queues or flushes
        // while they run can neither lose one nor run one twice.
        std::vector<SDelayedCommand> due;
        for (auto it = mDelayedCommands.begin(); it != mDelayedCommands.end();) {
            it->Command.delay -= pass == 0 ? dt : 0.0f;
            if (it->Command.delay > 0.0f) {
                ++it;
                continue;
            }
            const float delay = it->Command.delay;
            const auto place = std::upper_bound(
                due.begin(), due.end(), delay,
                [](float d, const SDelayedCommand& c) { return d < c.Command.delay; });
            due.insert(place, std::move(*it));
            it = mDelayedCommands.erase(it);
        }
        bool chained = false;
        for (SDelayedCommand& entry : due) {
            const uint64_t firstNew = mNextDelayedSerial;
            ExecuteCommand(entry.Command, RUN_NORMAL, 0);
            // What this command queued starts as late as it ran.
            for (SDelayedCommand& queued : mDelayedCommands)
                if (queued.Serial >= firstNew) {
                    queued.Command.delay += entry.Command.delay;
                    chained = true;
                }
        }
        if (!chained)
            return;
    }
}

void CBaseBack::FlushDelayedCommands() {
    std::vector<std::wstring> actionsRun;
    for (;;) {
        auto next = mDelayedCommands.end();
        for (auto it = mDelayedCommands.begin(); it != mDelayedCommands.end(); ++it)
            if (it->Command.delay < kFlushLimit &&
                (next == mDelayedCommands.end() || it->Command.delay < next->Command.delay))
                next = it;
        if (next == mDelayedCommands.end())
            break;
        SActionCommand command = next->Command;
        mDelayedCommands.erase(next);
        command.delay = 0.0f;
        command.time = 0.0f;
        command.time2 = 0.0f;
        int type = RUN_FLUSH;
        if (IsActionRun(command)) {
            if (std::find(actionsRun.begin(), actionsRun.end(), command.par1) != actionsRun.end())
                type = RUN_FLUSH_AGAIN;
            else
                actionsRun.push_back(command.par1);
        }
        ExecuteCommand(command, type, 0);
    }
    mDelayedCommands.clear();
}
