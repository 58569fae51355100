// The scene's end and beginning counters in the game-state store: a level's under its
// name, a close-up region's inside its level's entry.
#include "Levels/BaseBack.h"
#include "Player/SUserInfo.h"

namespace {

// The level whose entry holds the counters of this scene's regions.
const std::wstring& LevelNameOf(const CBaseBack& back) {
    return back.GetParent() != nullptr ? back.GetParent()->GetName() : back.GetName();
}

}  // namespace

void CBaseBack::DecEndCount() {
    SLogicSaveInfo& store = CurrentUser.LogicSaveInfo;
    if (IsRegionScene())
        store.DecRegionEndCount(mParent->GetName(), GetName());
    else
        store.DecEndCount(GetName());
}

void CBaseBack::DecEndCountInRegion(const std::wstring& region) {
    if (region.empty()) {
        DecEndCount();
        return;
    }
    CurrentUser.LogicSaveInfo.DecRegionEndCount(LevelNameOf(*this), region);
}

void CBaseBack::DecBegCount() {
    SLogicSaveInfo& store = CurrentUser.LogicSaveInfo;
    if (IsRegionScene())
        store.DecRegionBegCount(mParent->GetName(), GetName());
    else
        store.DecBegCount(GetName());
}

void CBaseBack::DecBegCountInRegion(const std::wstring& region) {
    if (region.empty()) {
        DecBegCount();
        return;
    }
    CurrentUser.LogicSaveInfo.DecRegionBegCount(LevelNameOf(*this), region);
}
