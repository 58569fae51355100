// The pieces of the action runners that the scenes and the episode share.
#include "Levels/ActionRunner.h"

#include <algorithm>

#include "Levels/ActionRunType.h"
#include "Logic/KeywordCodes.h"
#include "qmxcore/Random.h"

namespace action_runner {

namespace {

constexpr const wchar_t* kIfSuffixes[16] = {
    L"_if1", L"_if2",  L"_if3",  L"_if4",  L"_if5",  L"_if6",  L"_if7",  L"_if8",
    L"_if9", L"_if10", L"_if11", L"_if12", L"_if13", L"_if14", L"_if15", L"_if16",
};

// Chained commands that are due already run in the same frame, pass after pass. Data whose
// chain never catches up with the frame (delays too small to change the lateness of a
// float) would hold the frame forever; after this many passes the rest waits a frame.
constexpr int kMaxChainPasses = 1000;

bool IsActionRun(const SActionCommand& command) {
    return command.verb == AV_Run && (command.type == AT_Action || command.type == AT_ActionE);
}

}  // namespace

bool IsFlushRun(int type) {
    return type == RUN_FLUSH || type == RUN_FLUSH_AGAIN;
}

std::wstring BranchName(const std::wstring& action, size_t index) {
    return action + kIfSuffixes[std::min<size_t>(index, 14)];
}

int BranchOutcome(int result, bool patternQuery) {
    if (patternQuery && result != -1)
        return result == 1 ? 1 : 0;
    if (result == -1)
        return -1;
    return result == 0 ? 0 : 1;
}

bool AnyCommandMatches(const std::vector<SActionCommand>& commands, const SActionCommand& pattern,
                       int mask) {
    return std::any_of(commands.begin(), commands.end(),
                       [&](const SActionCommand& command) { return command.Match(pattern, mask); });
}

float DrawDelay(const SActionCommand& command) {
    const float share = static_cast<float>(qmxcore::Rand()) / static_cast<float>(qmxcore::kRandMax);
    return command.time2 * share + command.time;
}

void UpdateDelayedQueue(std::vector<SDelayedCommand>& queue, const uint64_t& nextSerial, float dt,
                        const TExecuteQueued& execute) {
    for (int pass = 0; pass < kMaxChainPasses; ++pass) {
        // The due commands leave the queue first, so a command that queues or flushes
        // while they run can neither lose one nor run one twice.
        std::vector<SDelayedCommand> due;
        for (auto it = queue.begin(); it != queue.end();) {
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
            it = queue.erase(it);
        }
        bool chained = false;
        for (SDelayedCommand& entry : due) {
            const uint64_t firstNew = nextSerial;
            execute(entry.Command, RUN_NORMAL);
            // What this command queued starts as late as it ran.
            for (SDelayedCommand& queued : queue)
                if (queued.Serial >= firstNew) {
                    queued.Command.delay += entry.Command.delay;
                    chained = true;
                }
        }
        if (!chained)
            return;
    }
}

void FlushDelayedQueue(std::vector<SDelayedCommand>& queue, const TExecuteQueued& execute) {
    std::vector<std::wstring> actionsRun;
    for (;;) {
        auto next = queue.end();
        for (auto it = queue.begin(); it != queue.end(); ++it)
            if (it->Command.delay < kFlushLimit &&
                (next == queue.end() || it->Command.delay < next->Command.delay))
                next = it;
        if (next == queue.end())
            break;
        SActionCommand command = next->Command;
        queue.erase(next);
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
        execute(command, type);
    }
    queue.clear();
}

}  // namespace action_runner
