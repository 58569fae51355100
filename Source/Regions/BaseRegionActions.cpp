// The region's actions: its own, found in the store inside its level's entry, run by its
// own runner; and the two commands only a region adds (Run Hint, Close Region).
#include "Interface/GamePanel.h"
#include "Levels/ActionRunner.h"
#include "Player/SUserInfo.h"
#include "Regions/BaseRegion.h"

int CBaseRegion::RunAction(const std::wstring& name, int type, const SActionCommand* pattern,
                           int mask) {
    return RunActionE(name, type, pattern, mask);
}

bool CBaseRegion::FindAction(const std::wstring& name, SAction*& action) {
    action = nullptr;
    if (mParent == nullptr)
        return false;
    return CurrentUser.LogicSaveInfo.ActionStore.FindRegionAction(mParent->GetName(), GetName(),
                                                                  name, action);
}

int CBaseRegion::ExecuteCommand(SActionCommand& command, int type, int withDelay) {
    if (type != RUN_NORMAL)
        return CBaseBack::ExecuteCommand(command, type, withDelay);
    if (withDelay != 0)
        command.delay = action_runner::DrawDelay(command);
    if (command.delay > 0.0f) {
        QueueDelayedCommand(command);
        return 1;
    }
    if (command.verb == AV_Run && command.type == AT_Hint) {
        if (GamePanel != nullptr)
            GamePanel->StopHintEffects();
        PointHintAtName(command.par1);
    } else if (command.verb == AV_Close && command.type == AT_Region && mCloseCode == 0) {
        // The level reacts in the region's next update; a second request changes nothing.
        mCloseCode = command.par_i1 != 0 ? command.par_i1 : 1;
    }
    // The delay is drawn once: the base must not draw it again.
    return CBaseBack::ExecuteCommand(command, type, 0);
}
