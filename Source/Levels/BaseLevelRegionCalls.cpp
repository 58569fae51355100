// What a level passes on to every close-up region it knows (in map order): texts and saved
// states go to the regions first, logic objects to the level first, and counts add up.
#include "Levels/BaseLevel.h"
#include "Regions/BaseRegion.h"

// Spreads calls made on the level over the regions in mRegions, skipping null entries. Three
// patterns recur: plain forwarding reaches every region, yes-or-no questions stop at the first
// yes, and counts are summed. Where a method returns a status, as ReInit does, the regions' own
// results may be dropped and the base's returned. Each base call is qualified with CBaseBack,
// since an unqualified one would come back into the same override.
int CBaseLevel::ReInit() {
    for (auto& [name, region] : mRegions)
        if (region != nullptr)
            region->ReInit();
    return CBaseBack::ReInit();
}

void CBaseLevel::ReLoadTexts() {
    for (auto& [name, region] : mRegions)
        if (region != nullptr)
            region->ReLoadTexts();
    CBaseBack::ReLoadTexts();
}

void CBaseLevel::ClearSaveInfo(int param) {
    for (auto& [name, region] : mRegions)
        if (region != nullptr)
            region->ClearSaveInfo(param);
    CBaseBack::ClearSaveInfo(param);
}

// Returns 1 only when the level and all its regions succeed. The first 0 ends the walk, so regions
// later in map order keep the states they had.
int CBaseLevel::ApplySavedStates() {
    if (CBaseBack::ApplySavedStates() == 0)
        return 0;
    for (auto& [name, region] : mRegions)
        if (region != nullptr && region->ApplySavedStates() == 0)
            return 0;
    return 1;
}

// The level and the regions all work on the same entry, one after another, so pieces of one
// complex object may be spread over several of them.
void CBaseLevel::FillComplexPieces(const std::wstring& prefix, SComplexSaveInfo& entry) {
    CBaseBack::FillComplexPieces(prefix, entry);
    for (auto& [name, region] : mRegions)
        if (region != nullptr)
            region->FillComplexPieces(prefix, entry);
}

// There is no early exit: a name known to both the level and a region is opened in both.
void CBaseLevel::OpenComplexObject(const std::wstring& prefix, const std::wstring& name,
                                   const std::wstring& alphaKeyword, int alwaysPick) {
    CBaseBack::OpenComplexObject(prefix, name, alphaKeyword, alwaysPick);
    for (auto& [regionName, region] : mRegions)
        if (region != nullptr)
            region->OpenComplexObject(prefix, name, alphaKeyword, alwaysPick);
}

void CBaseLevel::DeleteComplexObject(const std::wstring& prefix, const std::wstring& name) {
    CBaseBack::DeleteComplexObject(prefix, name);
    for (auto& [regionName, region] : mRegions)
        if (region != nullptr)
            region->DeleteComplexObject(prefix, name);
}

// The level's own pieces are asked first, and one active piece anywhere is enough.
bool CBaseLevel::HasActiveComplexPiece(const std::wstring& prefix, const std::wstring& name) {
    if (CBaseBack::HasActiveComplexPiece(prefix, name))
        return true;
    for (auto& [regionName, region] : mRegions)
        if (region != nullptr && region->HasActiveComplexPiece(prefix, name))
            return true;
    return false;
}

void CBaseLevel::SetSimpleObjectVisible(const std::wstring& prefix, const std::wstring& name, int v,
                                        const std::wstring& alphaKeyword, int reset) {
    // The level's records change at once; the regions fade as asked.
    CBaseBack::SetSimpleObjectVisible(prefix, name, v, std::wstring(), reset);
    for (auto& [regionName, region] : mRegions)
        if (region != nullptr)
            region->SetSimpleObjectVisible(prefix, name, v, alphaKeyword, reset);
}

// As with simple objects, the level's own call gets an empty alpha keyword, and only the regions
// receive the caller's.
void CBaseLevel::SetComplexObjectVisible(const std::wstring& prefix, const std::wstring& name,
                                         int v, const std::wstring& alphaKeyword, int reset) {
    CBaseBack::SetComplexObjectVisible(prefix, name, v, std::wstring(), reset);
    for (auto& [regionName, region] : mRegions)
        if (region != nullptr)
            region->SetComplexObjectVisible(prefix, name, v, alphaKeyword, reset);
}

// The level asks about itself through IsObjUpdate, while each region is asked through its own
// IsObjUpdateAny, so whatever a region adds to that answer is included.
bool CBaseLevel::IsObjUpdateAny(const std::wstring& name) {
    if (IsObjUpdate(name))
        return true;
    for (auto& [regionName, region] : mRegions)
        if (region != nullptr && region->IsObjUpdateAny(name))
            return true;
    return false;
}

// A level with 2 pieces and regions with 1 and 3 gives 6. The caller's countOnly goes unchanged to
// each of them, so the parts of the sum are counted by the same rule.
int CBaseLevel::CountFindablePieces(int countOnly) {
    int count = CBaseBack::CountFindablePieces(countOnly);
    for (auto& [name, region] : mRegions)
        if (region != nullptr)
            count += region->CountFindablePieces(countOnly);
    return count;
}

int CBaseLevel::CountPushObjects() {
    int count = CBaseBack::CountPushObjects();
    for (auto& [name, region] : mRegions)
        if (region != nullptr)
            count += region->CountPushObjects();
    return count;
}

// Every part is counted with flag 0. Callers that need the number for a single region ask that
// region directly, as RegionHasWork does.
int CBaseLevel::CountMouseObjectsAll() {
    int count = CountMouseObjects(0);
    for (auto& [name, region] : mRegions)
        if (region != nullptr)
            count += region->CountMouseObjects(0);
    return count;
}
