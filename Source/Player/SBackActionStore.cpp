/*
 * Holds one level's actions and those of its regions, and clears, saves, loads and merges both;
 * the episode's store calls it for each level.
 */
#include "Player/SBackActionStore.h"

#include "Player/KeyedRecords.h"

void SBackActionStore::Clear() {
    Actions.clear();
    Regions.clear();
}

bool SBackActionStore::SaveStates(qmxcore::CBinaryWriter& out) const {
    if (!SaveActionStates(out, Actions))
        return false;
    // LoadStates reads in this same order: the level's actions, then regions keyed by name in
    // fields of kNameFieldBytes.
    return SaveKeyedRecords(out, Regions, kNameFieldBytes,
                            [](qmxcore::CBinaryWriter& w, const SRegionActionStore& region) {
                                return SaveActionStates(w, region.Actions);
                            });
}

bool SBackActionStore::LoadStates(qmxcore::CBinaryReader& in) {
    // Clearing first keeps old entries from mixing with loaded ones.
    Clear();
    if (!LoadActionStates(in, Actions))
        return false;
    return LoadKeyedRecords(in, Regions, kNameFieldBytes,
                            [](qmxcore::CBinaryReader& r, SRegionActionStore& region) {
                                return LoadActionStates(r, region.Actions);
                            });
}

void SBackActionStore::MergeCounters(const SBackActionStore& saved) {
    MergeActionCounters(Actions, saved.Actions);
    for (auto& [name, region] : Regions) {
        // Regions without a saved counterpart keep their counters.
        const auto it = saved.Regions.find(name);
        if (it != saved.Regions.end())
            MergeActionCounters(region.Actions, it->second.Actions);
    }
}
