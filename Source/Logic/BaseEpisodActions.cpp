// The episode's action runner: the chapter's own actions from the action store, offered
// to every back first, their branches, plain commands and hook; the guarded runner that
// only runs what a query allows; and the runs addressed to a back by name.
#include <string>

#include "Levels/ActionRunType.h"
#include "Levels/ActionRunner.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Player/SUserInfo.h"
#include "qmxcore/DebugLog.h"

using action_runner::BranchName;
using action_runner::CRunningName;
using action_runner::IsFlushRun;

namespace {

constexpr const char* kLogSource = "Source/Logic/BaseEpisod";

SAction* FindStoredAction(const std::wstring& name) {
    SAction* action = nullptr;
    if (!CurrentUser.LogicSaveInfo.ActionStore.FindAction(name, action))
        return nullptr;
    return action;
}

void LogRecursion(const CBaseEpisod& episod, const std::wstring& name) {
    qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kLogSource, __LINE__,
                        L"Recursive action. EpisodName = %s ActionName = %s",
                        episod.EpisodName.c_str(), name.c_str());
}

// False when the action may not start now: it is running already (silent under a flush),
// or the chain of actions is too deep to follow without exhausting the stack.
bool MayStart(CBaseEpisod& episod, const std::wstring& name, int type,
              const SActionCommand* pattern) {
    if (pattern == nullptr && type != RUN_QUERY && episod.IsActionRunning(name)) {
        if (!IsFlushRun(type))
            LogRecursion(episod, name);
        return false;
    }
    if (episod.RunningActions.size() >= action_runner::kMaxRunningActions) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kLogSource, __LINE__,
                            L"Actions nested too deep. EpisodName = %s ActionName = %s",
                            episod.EpisodName.c_str(), name.c_str());
        return false;
    }
    return true;
}

// Every back sees the action first: -1 when all let it pass, else the run's answer.
int OfferToBacks(CBaseEpisod& episod, const std::wstring& name, int type,
                 const SActionCommand* pattern, int mask) {
    const bool patternQuery = type == RUN_QUERY && pattern != nullptr;
    // A copy: an action may attach or detach backs while it runs.
    for (CBaseBack* back : episod.GetBacks()) {
        if (back == nullptr)
            continue;
        if (back->RunAction(name, type, pattern, mask) == 0)
            return 0;
        if (patternQuery)
            return 1;
    }
    return -1;
}

int RunHook(CBaseEpisod& episod, const std::wstring& name, int type) {
    CRunningName running(episod.RunningActions, name);
    return episod.OnAction(name, type);
}

// Counted mode (Ref above 1): only a branch guarded by Ref conditions can run; the backs,
// the plain commands and the hook are left out.
int RunCounted(CBaseEpisod& episod, SAction& action, const std::wstring& name, int type,
               const SActionCommand* pattern, const SActionCommand* branchPattern, int branchMask) {
    int result = -1;
    for (size_t i = 0; i < action.Branches.size(); ++i)
        if (episod.RunRefBranch(action.Branches[i], action, BranchName(name, i), result, type,
                                branchPattern, branchMask) != 0)
            break;
    if (type != RUN_QUERY) {
        --action.Ref;
        return 1;
    }
    if (pattern != nullptr && result != -1)
        return result == 1 ? 1 : 0;
    return 1;
}

// Ref 1 or less: the first branch that holds, else the plain commands, then the hook.
int RunPlain(CBaseEpisod& episod, SAction& action, const std::wstring& name, int type,
             const SActionCommand* pattern, int mask) {
    const bool patternQuery = type == RUN_QUERY && pattern != nullptr;
    int result = -1;
    for (size_t i = 0; i < action.Branches.size(); ++i)
        if (episod.RunBranch(action.Branches[i], action, BranchName(name, i), result, type, pattern,
                             mask) != 0)
            break;
    const int outcome = action_runner::BranchOutcome(result, patternQuery);
    if (outcome >= 0)
        return outcome;
    if (patternQuery)
        return action_runner::AnyCommandMatches(action.Commands, *pattern, mask) ? 1 : 0;
    const bool ret = action.Ret != 0;
    if (type != RUN_QUERY) {
        CRunningName running(episod.RunningActions, name);
        // By index: a command may run other actions, and the record is read afresh.
        for (size_t i = 0; i < action.Commands.size(); ++i)
            episod.ExecuteCommand(action.Commands[i], type, 1);
    }
    return RunHook(episod, name, type) != 0 && ret ? 1 : 0;
}

// RunBranch and RunRefBranch differ only in the test of their conditions.
int TryBranch(CBaseEpisod& episod, SActionBranch& branch, SAction& action,
              const std::wstring& branchName, int& result, int type, const SActionCommand* pattern,
              int mask, bool counted) {
    for (const SActionCondition& condition : branch.Conditions) {
        const bool holds = counted ? episod.CheckRefCondition(condition, action)
                                   : episod.CheckCondition(condition, action);
        if (!holds)
            return 0;
    }
    result = branch.Ret;
    if (episod.IsActionRunning(branchName)) {
        if (!IsFlushRun(type))
            LogRecursion(episod, branchName);
        return 1;
    }
    if (type != RUN_QUERY) {
        CRunningName running(episod.RunningActions, branchName);
        for (size_t i = 0; i < branch.Commands.size(); ++i)
            episod.ExecuteCommand(branch.Commands[i], type, 1);
    } else if (pattern != nullptr) {
        result = action_runner::AnyCommandMatches(branch.Commands, *pattern, mask) ? 1 : 0;
    }
    return 1;
}

}  // namespace

int CBaseEpisod::RunAction(const std::wstring& name, int type, const SActionCommand* pattern,
                           int mask) {
    if (!MayStart(*this, name, type, pattern))
        return 0;
    SAction* action = FindStoredAction(name);
    if (action == nullptr) {
        const int offered = OfferToBacks(*this, name, type, pattern, mask);
        return offered >= 0 ? offered : RunHook(*this, name, type);
    }
    if (action->Ref > 1)
        return RunCounted(*this, *action, name, type, pattern, pattern, mask);
    const int offered = OfferToBacks(*this, name, type, pattern, mask);
    if (offered >= 0)
        return offered;
    return RunPlain(*this, *action, name, type, pattern, mask);
}

int CBaseEpisod::RunActionE(const std::wstring& name, int type, const SActionCommand* pattern,
                            int mask) {
    if (type != RUN_QUERY && RunActionE(name, RUN_QUERY, nullptr, -1) == 0)
        return 0;
    if (!MayStart(*this, name, type, pattern))
        return 0;
    SAction* action = FindStoredAction(name);
    if (action == nullptr)
        return RunHook(*this, name, type);
    if (action->Ref > 1)
        return RunCounted(*this, *action, name, type, pattern, nullptr, -1);
    return RunPlain(*this, *action, name, type, pattern, mask);
}

int CBaseEpisod::RunBranch(SActionBranch& branch, SAction& action, const std::wstring& branchName,
                           int& result, int type, const SActionCommand* pattern, int mask) {
    return TryBranch(*this, branch, action, branchName, result, type, pattern, mask, false);
}

int CBaseEpisod::RunRefBranch(SActionBranch& branch, SAction& action,
                              const std::wstring& branchName, int& result, int type,
                              const SActionCommand* pattern, int mask) {
    return TryBranch(*this, branch, action, branchName, result, type, pattern, mask, true);
}

bool CBaseEpisod::CheckRefCondition(const SActionCondition& condition, const SAction& action) {
    if (condition.verb == CV_RefQual)
        return action.Ref == condition.par_i1;
    if (condition.verb == CV_RefNoQual)
        return action.Ref != condition.par_i1;
    return false;
}

int CBaseEpisod::OnAction(const std::wstring& name, int /*type*/) {
    // The map button becomes usable.
    if (name == L"a_OpenMap")
        CurrentUser.MapOpened = 1;
    return 1;
}

int CBaseEpisod::RunBackAction(const std::wstring& back, const std::wstring& region,
                               const std::wstring& name, int type, const SActionCommand* pattern,
                               int mask) {
    if (back.empty())
        return RunAction(name, type, pattern, mask);
    CBaseBack* found = FindBack(back);
    return found != nullptr ? found->RunActionInRegion(region, name, type, pattern, mask) : 0;
}

int CBaseEpisod::RunBackActionE(const std::wstring& back, const std::wstring& region,
                                const std::wstring& name, int type, const SActionCommand* pattern,
                                int mask) {
    if (back.empty())
        return RunActionE(name, type, pattern, mask);
    CBaseBack* found = FindBack(back);
    return found != nullptr ? found->RunActionEInRegion(region, name, type, pattern, mask) : 0;
}

int CBaseEpisod::RunCurrentBackAction(const std::wstring& name, int type,
                                      const SActionCommand* pattern, int mask) {
    if (CurrentBack == nullptr)
        return 1;
    return CurrentBack->RunAction(name, type, pattern, mask) != 0 ? 1 : 0;
}

bool CBaseEpisod::HasAction(const std::wstring& name) {
    if (FindStoredAction(name) != nullptr)
        return true;
    for (CBaseBack* back : Backs)
        if (back != nullptr && back->HasAction(name))
            return true;
    return false;
}
