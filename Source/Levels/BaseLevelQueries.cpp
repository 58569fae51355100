// The level's answers about itself and its regions, and the notices it passes on to them.
#include "Levels/BaseLevel.h"
#include "Regions/BaseRegion.h"

// Looks through the level and its regions and stops at the first match. FindInBackOrRegions tells
// where a visible object is: 1 for the level, 2 for a region, 0 for neither, with the level
// winning when both have it. Used items are announced to every region, but a state change goes to
// the open region alone.
int CBaseLevel::FindInBackOrRegions(const std::wstring& name) {
    if (IsObjTriVisible(name))
        return 1;
    for (const auto& [regionName, region] : mRegions)
        if (region != nullptr && region->IsObjTriVisible(name))
            return 2;
    return 0;
}

bool CBaseLevel::HasActiveMorph() {
    const auto morphs = mSimpleLogic.find(L"morph");
    if (morphs == mSimpleLogic.end())
        return false;
    for (const SLogicObject& object : morphs->second) {
        int state = 0;
        // A morph without a saved state, or with one other than 1, is passed over before the click
        // test is run.
        if (!GetSavedState(object.ind, state) || state != 1)
            continue;
        if (CanClickObject(object.ind, L"simple", L"morph", object.Name, nullptr, -1) != 0)
            return true;
    }
    return false;
}

void CBaseLevel::OnItemUsed(const std::wstring& item) {
    for (const auto& [regionName, region] : mRegions)
        if (region != nullptr)
            region->OnItemUsed(item);
}

void CBaseLevel::OnStateChanged() {
    if (mOpenRegion != nullptr)
        mOpenRegion->OnStateChanged();
}

// The first region in map order that accepts the item ends the walk, so later ones are not asked.
bool CBaseLevel::OnPanelObject(const std::wstring& item, const qmxmath::Vec3& point) {
    for (const auto& [regionName, region] : mRegions)
        if (region != nullptr && region->OnPanelObject(item, point))
            return true;
    return false;
}
