#pragma once
// What the scenes' and the episode's action runners share to the letter: the names of an
// action's branches, the running-action stack, the random delay of a command, and the
// delayed-command queue's due order, lateness carry and flush.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Levels/SDelayedCommand.h"

namespace action_runner {

// Actions run actions; each name may be on the stack once, but a file with thousands of
// actions calling the next one would still exhaust the call stack (sanitizer builds
// have much larger frames). No story nests anywhere near this deep.
constexpr size_t kMaxRunningActions = 64;

// Delays of this size and more mean "not before the scene is left": a flush drops them.
constexpr float kFlushLimit = 10000.0f;

// Flush runs (2 and 8) expect repetitions: recursion is silent and sounds are skipped.
bool IsFlushRun(int type);

// Branch i of an action: the action's name with "_if1".."_if15"; every branch after the
// fifteenth is "_if15" too.
std::wstring BranchName(const std::wstring& action, size_t index);

// Pushes a name on a running-action stack and pops it on every way out.
class CRunningName {
public:
    CRunningName(std::vector<std::wstring>& stack, const std::wstring& name) : mStack(stack) {
        mStack.push_back(name);
    }
    ~CRunningName() { mStack.pop_back(); }
    CRunningName(const CRunningName&) = delete;
    CRunningName& operator=(const CRunningName&) = delete;

private:
    std::vector<std::wstring>& mStack;
};

// What the branches tried (result -1: none taken, else the taken branch's Ret; a pattern
// query sets it to whether the branch would run a match) mean for the run: -1 when the
// plain commands decide, else the run's answer.
int BranchOutcome(int result, bool patternQuery);

// Whether a command of the list matches the pattern under the mask.
bool AnyCommandMatches(const std::vector<SActionCommand>& commands, const SActionCommand& pattern,
                       int mask);

// time plus a uniform share of time2 (0..32767 of the game's random generator).
float DrawDelay(const SActionCommand& command);

// Runs one command taken from the queue with the given run type (first run 0).
using TExecuteQueued = std::function<void(SActionCommand& command, int type)>;

// Counts the queue down by dt and runs the due commands, most overdue first (equal delays
// in queue order). What a due command queues (serial at or past nextSerial before it ran)
// starts as late as it ran, and commands that became due that way run in the same call.
void UpdateDelayedQueue(std::vector<SDelayedCommand>& queue, const uint64_t& nextSerial, float dt,
                        const TExecuteQueued& execute);

// Runs every waiting command now, smallest delay first, with type 2; a second run of the
// same action (Run Action/ActionE, same par1) with type 8. Commands waiting kFlushLimit
// seconds or more are dropped; the queue is empty afterwards.
void FlushDelayedQueue(std::vector<SDelayedCommand>& queue, const TExecuteQueued& execute);

}  // namespace action_runner
