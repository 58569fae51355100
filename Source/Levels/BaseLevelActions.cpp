// The level's actions: found in the game-state store under the level's name, offered to
// its close-up regions first, and the two commands only a level knows (Run Region, Run
// Hint).
#include "Interface/GamePanel.h"
#include "Levels/BaseLevel.h"
#include "Player/SUserInfo.h"
#include "Regions/BaseRegion.h"
#include "qmxcore/Random.h"

// Cleared before the search, so a failed lookup cannot leave the caller with a pointer from an
// earlier one.
bool CBaseLevel::FindAction(const std::wstring& name, SAction*& action) {
    action = nullptr;
    return CurrentUser.LogicSaveInfo.ActionStore.FindBackAction(GetName(), name, action);
}

// True as soon as one region or the level itself has the action. The regions are asked first, and
// the level's store is searched only when none of them has it.
bool CBaseLevel::HasAction(const std::wstring& name) {
    for (const auto& [regionName, region] : mRegions)
        if (region != nullptr && region->HasAction(name))
            return true;
    SAction* action = nullptr;
    return FindAction(name, action);
}

int CBaseLevel::RunAction(const std::wstring& name, int type, const SActionCommand* pattern,
                          int mask) {
    return RunActionWith(name, type, pattern, mask, true);
}

// A region answering 0 settles the matter and ends the round; -1 means that no region did. If the
// first answers 1 and the second 0, the result is 0 and a third is not asked.
int CBaseLevel::OfferToRegions(const std::wstring& name, int type, const SActionCommand* pattern,
                               int mask) {
    for (const auto& [regionName, region] : mRegions) {
        if (region == nullptr)
            continue;
        if (region->RunAction(name, type, pattern, mask) == 0)
            return 0;
        // A query with a pattern stops at the first region that exists: its nonzero answer becomes
        // 1 and the remaining regions are not asked.
        if (pattern != nullptr && type == RUN_QUERY)
            return 1;
    }
    return -1;
}

// An empty region name runs the action through the level, and an unknown region gives 0.
// RunActionEInRegion keeps the same rule.
int CBaseLevel::RunActionInRegion(const std::wstring& region, const std::wstring& name, int type,
                                  const SActionCommand* pattern, int mask) {
    if (region.empty())
        return RunAction(name, type, pattern, mask);
    CBaseBack* target = FindRegion(region);
    return target != nullptr ? target->RunAction(name, type, pattern, mask) : 0;
}

int CBaseLevel::RunActionEInRegion(const std::wstring& region, const std::wstring& name, int type,
                                   const SActionCommand* pattern, int mask) {
    if (region.empty())
        return RunActionE(name, type, pattern, mask);
    CBaseBack* target = FindRegion(region);
    return target != nullptr ? target->RunActionE(name, type, pattern, mask) : 0;
}

// Only normal runs and probes are treated here; other types go to the base with withDelay
// untouched.
int CBaseLevel::ExecuteCommand(SActionCommand& command, int type, int withDelay) {
    if (type != RUN_NORMAL && type != RUN_PROBE)
        return CBaseBack::ExecuteCommand(command, type, withDelay);
    // The delay falls between time and time + time2: with time 2, time2 4 and a draw halfway, it
    // is 4 * 0.5 + 2 = 4. It is stored in the command itself.
    if (withDelay != 0)
        command.delay = command.time2 * (static_cast<float>(qmxcore::Rand()) /
                                         static_cast<float>(qmxcore::kRandMax)) +
                        command.time;
    // With withDelay 0 the delay already in the command still counts, so it must be 0 or less for
    // the command to run now. Probes never wait.
    if (type == RUN_NORMAL && command.delay > 0.0f) {
        QueueDelayedCommand(command);
        return 1;
    }
    if (command.verb == AV_Run && command.type == AT_Region) {
        // A probe only notes which region would open; neither the region nor the mode queue
        // changes.
        if (type == RUN_PROBE) {
            mQueriedRegionName = command.par1;
            return 1;
        }
        if (!command.par2.empty())
            mOpenerName = command.par2;
        // With all three numbers 0 and par2 empty, the arguments after the name are 1, 1, 0 and 0.
        // Mode 4 is pushed only when OpenRegion reports success, so a failed opening leaves the
        // mode queue as it was.
        if (OpenRegion(command.par1, command.par_i1 == 0 ? 1 : 0, command.par_i2 != 1 ? 1 : 0,
                       command.par_i3 == 1 ? 1 : 0, command.par2.empty() ? 0 : 1) != 0)
            PushMode(4, 0);
    } else if (command.verb == AV_Run && command.type == AT_Hint && type == RUN_NORMAL) {
        // A probe shows no hint: the hint search probes every object and must show nothing.
        if (GamePanel != nullptr)
            GamePanel->StopHintEffects();
        // Model names are tried before click-mesh names. If neither matches, the old hint effects
        // have still been stopped, but no new marker is placed.
        int record = FindObjectIndex(command.par1);
        if (record < 0)
            record = FindTriangleIndex(command.par1);
        if (record >= 0)
            PointHintAt(record, nullptr, 0);
    }
    // The delay is drawn once: the base must not draw it again.
    return CBaseBack::ExecuteCommand(command, type, 0);
}
