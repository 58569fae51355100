/*
 * Copies, resets and searches a player's record. Copies go through the SUserInfoFields base, while
 * ExtrasOpen belongs to the object and is not taken from the source.
 */
#include "Player/SUserInfo.h"

#include <algorithm>

SUserInfo::SUserInfo(const SUserInfo& other) : SUserInfoFields(other) {
    // A new copy starts closed, even when other is open.
    ExtrasOpen = false;
}

SUserInfo& SUserInfo::operator=(const SUserInfo& other) {
    if (this != &other) {
        // Kept aside because the base assignment may overwrite it.
        const bool extrasOpen = ExtrasOpen;
        SUserInfoFields::operator=(other);
        ExtrasOpen = extrasOpen;
    }
    return *this;
}

// Name, PassedMiniGames, SeenRoliki and ExtrasOpen are not touched here, so they outlive the
// reset.
void SUserInfo::Clear() {
    StepName.clear();
    EpisodName.clear();
    AfterHogItem.clear();
    MapCurrentLocation.clear();
    PendingRolik.clear();
    LogicSaveInfo.Clear();
    BackSaveInfos.clear();
    Inventory.clear();
    Counters.clear();
    DiaryPages.clear();
    MapLocations.clear();
    Scrolls.clear();
    Back19RolikFlag = 0;
    DiaryPosition = 0;
    GhostCount = 0;
    Reserved = 0;
    MapHintState = 0;
    MapOpened = 0;
    GamePart = 0;
    HintTimer = 0.0f;
    HogHintTimer = 0.0f;
    SkipTimer = 0.0f;
    MusicVolume = 1.0f;
    MusicReplayTime = -1.0f;
    MusicIndex = -1;
}

bool SUserInfo::HasInventoryItem(std::wstring_view name) const {
    return std::any_of(Inventory.begin(), Inventory.end(),
                       [&](const SInventoryItem& item) { return item.Name == name; });
}

// Sets the count and does not add to it: an item held 3 times and set to 2 ends at 2. A count of 0
// keeps the item in the list.
int SUserInfo::SetInventoryItem(const std::wstring& name, int count) {
    for (SInventoryItem& item : Inventory) {
        if (item.Name == name) {
            item.Count = count;
            return 1;
        }
    }
    Inventory.push_back(SInventoryItem{name, count});
    return 1;
}

// Erases every item of that name; the size shrinks only if there was one.
bool SUserInfo::RemoveInventoryItem(const std::wstring& name) {
    const size_t before = Inventory.size();
    std::erase_if(Inventory, [&](const SInventoryItem& item) { return item.Name == name; });
    return Inventory.size() != before;
}

bool SUserInfo::HasMiniGame(const std::wstring& name) const {
    return std::find(PassedMiniGames.begin(), PassedMiniGames.end(), name) != PassedMiniGames.end();
}

bool SUserInfo::HasRolik(const std::wstring& name) const {
    return std::find(SeenRoliki.begin(), SeenRoliki.end(), name) != SeenRoliki.end();
}
