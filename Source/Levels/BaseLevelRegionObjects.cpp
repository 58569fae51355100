// The level's "region" objects (they open and sparkle on the level alone) and what the
// level passes to its regions or asks of the open one: object openings and deletions,
// saving with a region open, stopping, and the idle and menu answers.
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Player/SUserInfo.h"
#include "Regions/BaseRegion.h"

void CBaseLevel::UpdateRegionSparkles() {
    const auto regions = mSimpleLogic.find(L"region");
    if (regions == mSimpleLogic.end())
        return;
    for (const SLogicObject& object : regions->second) {
        SSimpleSaveInfo stored;
        if (!CurrentUser.LogicSaveInfo.FindSimple(L"region", object.Name, stored) ||
            stored.State != 1 || !stored.Tips.empty())
            continue;
        if (!RegionHasWork(object.Name, 1))
            RemoveZoneSparkle(object.ind, 0);
    }
}

int CBaseLevel::OpenLevelRecord(const std::wstring& prefix, const std::wstring& name,
                                int alwaysPick) {
    TSimpleLogicMap::iterator entry;
    SLogicObject* object = nullptr;
    if (!FindSimpleObject(prefix, name, entry, object) || !IsValidIndex(object->ind))
        return -1;
    const int index = object->ind;
    SRenderObject& record = mRenderObjects[index];
    record.Visible = 1;
    record.Clickable = 1;
    record.State = 1;
    record.AlwaysPick = alwaysPick;
    PlaceRecord(index, 1);
    SaveVisible(index, 1);
    SaveClickable(index, 1);
    SaveState(index, 1);
    SaveAlwaysPick(index, alwaysPick);
    return index;
}

// The regions are not asked and the alpha keyword is not used.
void CBaseLevel::OpenRegionObject(const std::wstring& name, int alwaysPick) {
    const int index = OpenLevelRecord(L"region", name, alwaysPick);
    // Something to look at there.
    if (index >= 0)
        AddZoneSparkle(index, 0);
}

int CBaseLevel::PrepareSave(const std::wstring& param) {
    if (CurrentUser.ExtrasOpen)
        return 0;
    CBaseRegion* wasOpen = nullptr;
    CBaseRegion* region = mOpenRegion;
    const int mode = GetModeType();
    if (mode != 0 && region != nullptr) {
        region->PrepareSave(param);
        if (mode == 4 || mode == 5 || mode == 11) {
            // Saved as if the region had closed: its close action has run.
            RunActionE(L"close_region_" + region->GetName(), RUN_NORMAL, nullptr, -1);
            region->PrepareSave(param);
            if (mode != 11)
                wasOpen = region;
            else if (mEpisod != nullptr)
                mEpisod->DeleteSimpleObject(L"region", region->GetOpenerName());
        }
    }
    const int result = CBaseBack::PrepareSave(param);
    if (wasOpen == nullptr)
        return result;
    wasOpen->PrepareSave(param);
    // A region finished while open retires its opener as a close would have.
    const int left =
        wasOpen->CountMouseObjects(0) + wasOpen->CountPushObjects() + wasOpen->CountFindObjects();
    if (CurrentUser.LogicSaveInfo.IsRegionEndDone(GetName(), wasOpen->GetName()) && left == 0 &&
        mEpisod != nullptr)
        mEpisod->DeleteSimpleObject(L"region", wasOpen->GetOpenerName());
    return result;
}

void CBaseLevel::StopAll() {
    CBaseBack::StopAll();
    if (mOpenRegion != nullptr) {
        mOpenRegion->BeginClose(0.0f);
        mOpenRegion = nullptr;
    }
}

bool CBaseLevel::CanOpenMenu() const {
    if (InRegionMode())
        return mOpenRegion->CanOpenMenu();
    return CBaseBack::CanOpenMenu();
}

bool CBaseLevel::IsIdle() const {
    const int mode = GetModeType();
    if (mode == 0)
        return mBusyCount == 0;
    if (mode == 4)
        return mOpenRegion != nullptr && mOpenRegion->IsIdle();
    return false;
}
