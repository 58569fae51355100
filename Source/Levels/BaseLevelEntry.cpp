// A level's link to its episode and its entry: the level knows exactly the regions its
// task record counts, and enters them with itself.
#include "Interface/GamePanel.h"
#include "Levels/BaseLevel.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "Player/SUserInfo.h"
#include "Regions/BaseRegion.h"
#include "qmxcore/DebugLog.h"
#include "qmxgame/DialogManager.h"

int CBaseLevel::AttachEpisode(CBaseEpisod* episod, CBaseBack* parent) {
    if (CBaseBack::AttachEpisode(episod, parent) == 0)
        return 0;
    mOpenerName.clear();
    mMiniGame = nullptr;
    mOpenRegion = nullptr;
    mRegions.clear();
    const auto& tasks = CurrentUser.LogicSaveInfo.SadanieInfos;
    const auto record = tasks.find(GetName());
    if (record == tasks.end()) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, "Source/Levels/BaseLevel", __LINE__,
                            L"No find info sadanies back %s", GetName().c_str());
        return 0;
    }
    // (until the story loaders set the quest logic, a level has no regions to find)
    if (Logic == nullptr)
        return 1;
    for (const auto& [name, count] : record->second.RegionEnd) {
        (void)count;
        CBaseRegion* region = Logic->FindRegion(name);
        if (region == nullptr)
            continue;
        region->AttachEpisode(episod, this);
        mRegions[name] = region;
    }
    return 1;
}

int CBaseLevel::SetEpisode(CBaseEpisod* episod, CBaseBack* parent) {
    mEpisod = episod;
    return AttachEpisode(episod, parent);
}

int CBaseLevel::EnterBack(int flags) {
    if (GamePanelDialogs != nullptr)
        GamePanelDialogs->Stop();
    mOpenerName.clear();
    mMiniGame = nullptr;
    mOpenRegion = nullptr;
    mPortalEffects.clear();
    if (CBaseBack::EnterBack(flags) == 0)
        return 0;
    for (auto& [name, region] : mRegions) {
        (void)name;
        if (region != nullptr && region->EnterBack(0) == 0)
            return 0;
    }
    UpdateRegionSparkles();
    EnterPortals();
    mRolikFade = 1.0f;
    return 1;
}
