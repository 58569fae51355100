// Whether a level, or a region behind one of its "region" objects, has work left; asked
// by the hint button, the map window and the chapter's music. Nothing is shown.
#include "HintSearch.h"
#include "Levels/BaseLevel.h"
#include "Regions/BaseRegion.h"

// Finds out whether work is left by running probes and counting. FindHintRegion reads its result
// from mQueriedRegionName, a member that the probed actions fill, so it is cleared before each run
// to keep an old name from being taken for an answer. The "del_region_" actions are tried only
// when the "mc_region_" ones named nothing. IsHintRegion and RegionHasWork then count what that
// region holds, while CollectHintTargets brings the states up to date before HasHintTargetsNow
// searches the whole level.
CBaseBack* CBaseLevel::FindHintRegion(std::wstring_view objectName) {
    // A probe run of the object's actions leaves the name of the region they would open.
    mQueriedRegionName.clear();
    RunAction(std::wstring(L"mc_region_").append(objectName), RUN_PROBE, nullptr, -1);
    if (mQueriedRegionName.empty()) {
        mQueriedRegionName.clear();
        RunAction(std::wstring(L"del_region_").append(objectName), RUN_PROBE, nullptr, -1);
    }
    if (mQueriedRegionName.empty())
        return nullptr;
    return FindRegion(mQueriedRegionName);
}

// Appends the record to the list only when the region has work of the asked kind. A kind not named
// here leaves the list as it was and gives false.
bool CBaseLevel::IsHintRegion(const std::wstring& prefix, std::wstring_view name,
                              std::vector<int>& list, int record, const std::wstring& kind) {
    if (prefix != L"region")
        return CBaseBack::IsHintRegion(prefix, name, list, record, kind);
    CBaseBack* region = FindHintRegion(name);
    if (region == nullptr)
        return false;
    bool has = false;
    if (kind == L"find" || kind == L"hog") {
        has = region->CountFindablePieces(0) > 0;
    } else if (kind == L"push" || kind == L"spush" || kind == L"hpush" || kind == L"mouse") {
        // HasHintTarget is asked through CBaseRegion, so a region of another type counts as having
        // no target.
        auto* typed = dynamic_cast<CBaseRegion*>(region);
        has = typed != nullptr && typed->HasHintTarget(kind);
    } else if (kind.empty()) {
        // An empty kind asks for work of whatever sort: 0 mouse objects, 0 findable pieces and 1
        // push object add up to 1, which is enough.
        has = region->CountMouseObjects(0) + region->CountFindablePieces(1) +
                  region->CountPushObjects() >
              0;
    }
    if (has)
        list.push_back(record);
    return has;
}

// The same sum as for an empty kind, but the caller's flag goes to the mouse count alone; the
// findable pieces are counted with 1.
bool CBaseLevel::RegionHasWork(std::wstring_view regionName, int flag) {
    CBaseBack* region = FindHintRegion(regionName);
    if (region == nullptr)
        return false;
    return region->CountMouseObjects(flag) + region->CountFindablePieces(1) +
               region->CountPushObjects() >
           0;
}

void CBaseLevel::SetObjUpdateAll(const std::wstring& name, int v) {
    SetObjUpdate(name, v);
    for (auto& [regionName, region] : mRegions)
        if (region != nullptr)
            region->SetObjUpdate(name, v);
}

// The base version is called and the regions are walked here, so unlike in
// CBaseLevel::ApplySavedStates a 0 from one of them does not keep the others from being updated.
int CBaseLevel::CollectHintTargets() {
    // The scene objects must show the stored states before they are asked.
    CBaseBack::ApplySavedStates();
    for (auto& [regionName, region] : mRegions)
        if (region != nullptr)
            region->ApplySavedStates();
    return HasHintTargetsNow();
}

// Reads the states as they stand, so a caller that may hold stale ones should use
// CollectHintTargets. A special find counts here without its push being looked up.
int CBaseLevel::HasHintTargetsNow() {
    CHintSearch search(*this, 1);
    if (!search.Finds().empty() || !search.Simple(L"hog", false, false).empty() ||
        !search.Simple(L"sfind", true, false).empty() || !search.Regions(L"find").empty())
        return 1;
    THintList uses = search.ItemUses(false);
    CHintSearch::KeepKnownPush(uses, true);
    if (!uses.empty() || !search.Regions(L"spush").empty())
        return 1;
    THintList games = search.MiniGameUses();
    CHintSearch::KeepKnownPush(games, true);
    if (!games.empty() || !search.Regions(L"push").empty() ||
        !search.Simple(L"region", false, true).empty() ||
        !search.Simple(L"mouse", false, true).empty() ||
        !search.Simple(L"mouse", true, false).empty() || !search.Regions(L"mouse").empty())
        return 1;
    return 0;
}
