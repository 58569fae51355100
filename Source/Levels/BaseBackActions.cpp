// The scene's action runner: look the action up, try its branches in order, run the first
// taken branch or the plain commands, let the per-scene hook react, and answer whether the
// caller carries on. The same runner answers queries and probes without executing.
#include <algorithm>
#include <string>

#include "Levels/ActionRunner.h"
#include "Levels/BaseBack.h"
#include "qmxcore/DebugLog.h"

using action_runner::BranchName;
using action_runner::CRunningName;
using action_runner::IsFlushRun;
using action_runner::kMaxRunningActions;

// Matches the exact name against everything under way. The list mixes action names with the branch
// names built by BranchName, so the same check serves both whole actions and single branches.
bool CBaseBack::IsActionRunning(const std::wstring& name) const {
    return std::find(mRunningActions.begin(), mRunningActions.end(), name) != mRunningActions.end();
}

// A scene without a parent has nobody to pass a region request to and answers 0, the same answer a
// refused run gives.
int CBaseBack::RunActionInRegion(const std::wstring& region, const std::wstring& name, int type,
                                 const SActionCommand* pattern, int mask) {
    return mParent != nullptr ? mParent->RunActionInRegion(region, name, type, pattern, mask) : 0;
}

int CBaseBack::RunActionEInRegion(const std::wstring& region, const std::wstring& name, int type,
                                  const SActionCommand* pattern, int mask) {
    return mParent != nullptr ? mParent->RunActionEInRegion(region, name, type, pattern, mask) : 0;
}

int CBaseBack::RunAction(const std::wstring& name, int type, const SActionCommand* pattern,
                         int mask) {
    return RunActionE(name, type, pattern, mask);
}

// Runs without the level rules: regions are not offered the action, and an action this scene lacks
// answers a probe with 1 before the hook is reached.
int CBaseBack::RunActionE(const std::wstring& name, int type, const SActionCommand* pattern,
                          int mask) {
    return RunActionWith(name, type, pattern, mask, false);
}

// A negative answer means that no region took the action and the runner goes on by itself. An
// override that returns 0 or more ends the run with that value.
int CBaseBack::OfferToRegions(const std::wstring& /*name*/, int /*type*/,
                              const SActionCommand* /*pattern*/, int /*mask*/) {
    return -1;
}

// Goes in a fixed order: recursion and depth checks, lookup, counted runs, the offer to regions,
// branches, plain commands, and last the OnAction hook. Each stage can end the run, so moving one
// changes which of the later ones still happen.
int CBaseBack::RunActionWith(const std::wstring& name, int type, const SActionCommand* pattern,
                             int mask, bool levelRules) {
    const bool query = type == RUN_QUERY;
    const bool patternQuery = query && pattern != nullptr;
    // Queries and pattern calls pass this check even for an action under way. A flush run is
    // refused just the same, only without the log entry.
    if (pattern == nullptr && !query && IsActionRunning(name)) {
        if (!IsFlushRun(type))
            qmxcore::LogMessage(qmxcore::ELogSeverity::Error,
                                levelRules ? "Source/Levels/BaseLevel" : "Source/Levels/BaseBack",
                                __LINE__, L"Recursive action. BackName = %s ActionName = %s",
                                GetName().c_str(), name.c_str());
        return 0;
    }
    // Catches chains of different names, which the recursion check cannot see: A running B running
    // C adds an entry at each step. Queries are held to the limit too.
    if (mRunningActions.size() >= kMaxRunningActions) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, "Source/Levels/BaseBack", __LINE__,
                            L"Actions nested too deep. BackName = %s ActionName = %s",
                            GetName().c_str(), name.c_str());
        return 0;
    }

    SAction* action = nullptr;
    // An action without a record can still be handled by the hook alone, so a missing record is no
    // error. Only pattern queries and probes without level rules are answered before the hook.
    if (!FindAction(name, action) || action == nullptr) {
        if (levelRules) {
            const int offered = OfferToRegions(name, type, pattern, mask);
            if (offered >= 0)
                return offered;
        } else if (patternQuery) {
            return 0;
        } else if (type == RUN_PROBE) {
            return 1;
        }
        CRunningName running(mRunningActions, name);
        return OnAction(name, type);
    }

    // While the count is above 1, a run tries only the branches, under their count conditions, and
    // leaves out the plain commands and the hook. With Ref 3, two normal runs bring it to 2 and
    // then 1, and the third run takes the full path below.
    if (action->Ref > 1) {
        int result = -1;
        for (size_t i = 0; i < action->Branches.size(); ++i)
            if (RunIfBranchesCounted(action->Branches[i], *action, BranchName(name, i), result,
                                     type, pattern, mask) != 0)
                break;
        // Returns before the decrement, so asking about an action leaves its count alone.
        if (query)
            return pattern != nullptr && result == 1 ? 1 : 0;
        // A probe (the hint search) must not use up a count the story relies on.
        if (type != RUN_PROBE)
            --action->Ref;
        return 0;
    }

    if (levelRules) {
        const int offered = OfferToRegions(name, type, pattern, mask);
        if (offered >= 0)
            return offered;
    }
    // Stays -1 until a branch is taken, which keeps "no branch" apart from a branch whose Ret is
    // 0.
    int result = -1;
    for (size_t i = 0; i < action->Branches.size(); ++i)
        if (RunIfBranches(action->Branches[i], *action, BranchName(name, i), result, type, pattern,
                          mask) != 0)
            break;
    // A negative outcome lets the run fall through to the plain commands; otherwise the branch has
    // decided the answer and the hook is not called.
    const int outcome = action_runner::BranchOutcome(result, patternQuery);
    if (outcome >= 0)
        return outcome;
    if (patternQuery)
        return action_runner::AnyCommandMatches(action->Commands, *pattern, mask) ? 1 : 0;
    if (!query) {
        CRunningName running(mRunningActions, name);
        // By index: a command may not add commands, but it may run this scene's other
        // actions, and the record must be read afresh each time.
        for (size_t i = 0; i < action->Commands.size(); ++i)
            ExecuteCommand(action->Commands[i], type, 1);
    }
    {
        // The name is listed again for the hook, so a hook that runs this same action is stopped
        // by the recursion check. A query without a pattern also gets here, so overrides must
        // expect RUN_QUERY.
        CRunningName running(mRunningActions, name);
        if ((levelRules || type != RUN_PROBE) && OnAction(name, type) == 0)
            return 0;
    }
    return action->Ret != 0 ? 1 : 0;
}

// Returns 1 when the branch is taken, which ends the caller's loop, and 0 when a condition fails.
// All conditions must hold, so a branch without conditions is taken whenever it is reached.
int CBaseBack::RunIfBranches(SActionBranch& branch, SAction& action, const std::wstring& branchName,
                             int& result, int type, const SActionCommand* pattern, int mask) {
    for (const SActionCondition& condition : branch.Conditions)
        if (CheckCondition(condition, action) == 0)
            return 0;
    result = branch.Ret;
    // The caller does not list the action's own name during the branches, so this is what stops a
    // branch from running itself. It still counts as taken, and result already holds its Ret.
    if (IsActionRunning(branchName)) {
        if (!IsFlushRun(type))
            qmxcore::LogMessage(qmxcore::ELogSeverity::Error, "Source/Levels/BaseBack", __LINE__,
                                L"Recursive action. BackName = %s ActionName = %s",
                                GetName().c_str(), branchName.c_str());
        return 1;
    }
    // A probe enters here as well; ExecuteCommand returns before acting on it.
    if (type != RUN_QUERY) {
        CRunningName running(mRunningActions, branchName);
        for (size_t i = 0; i < branch.Commands.size(); ++i)
            ExecuteCommand(branch.Commands[i], type, 1);
        return 1;
    }
    if (pattern != nullptr)
        result = action_runner::AnyCommandMatches(branch.Commands, *pattern, mask) ? 1 : 0;
    return 1;
}

// Differs from RunIfBranches in testing CheckRefCondition and in setting result only after the
// recursion check, so a branch already running leaves result as it was.
int CBaseBack::RunIfBranchesCounted(SActionBranch& branch, SAction& action,
                                    const std::wstring& branchName, int& result, int type,
                                    const SActionCommand* pattern, int mask) {
    for (const SActionCondition& condition : branch.Conditions)
        if (CheckRefCondition(condition, action) == 0)
            return 0;
    if (IsActionRunning(branchName)) {
        if (!IsFlushRun(type))
            qmxcore::LogMessage(qmxcore::ELogSeverity::Error, "Source/Levels/BaseBack", __LINE__,
                                L"Recursive action. BackName = %s ActionName = %s",
                                GetName().c_str(), branchName.c_str());
        return 1;
    }
    result = branch.Ret;
    if (type != RUN_QUERY) {
        CRunningName running(mRunningActions, branchName);
        for (size_t i = 0; i < branch.Commands.size(); ++i)
            ExecuteCommand(branch.Commands[i], type, 1);
        return 1;
    }
    if (pattern != nullptr)
        result = action_runner::AnyCommandMatches(branch.Commands, *pattern, mask) ? 1 : 0;
    return 1;
}

// The default hook lets the caller carry on. An override that returns 0 makes RunActionWith answer
// 0 whatever the action's Ret says.
int CBaseBack::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}

int CBaseBack::QueryNothing(int /*value*/) {
    return 0;
}

// The base scene owns no actions; clearing the pointer means a caller never keeps a stale record
// after a failed lookup.
bool CBaseBack::FindAction(const std::wstring& /*name*/, SAction*& action) {
    action = nullptr;
    return false;
}

bool CBaseBack::HasAction(const std::wstring& name) {
    SAction* action = nullptr;
    return FindAction(name, action);
}
