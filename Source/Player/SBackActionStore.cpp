#include "Player/SBackActionStore.h"

#include "Player/ProfileFields.h"

void SBackActionStore::Clear() {
    Actions.clear();
    Regions.clear();
}

bool SBackActionStore::SaveStates(qmxcore::CBinaryWriter& out) const {
    if (!SaveActionStates(out, Actions))
        return false;
    WriteListCount(out, Regions.size());
    for (const auto& [name, region] : Regions) {
        WriteTextField(out, name, kNameFieldBytes);
        if (!SaveActionStates(out, region.Actions))
            return false;
    }
    return true;
}

bool SBackActionStore::LoadStates(qmxcore::CBinaryReader& in) {
    Clear();
    if (!LoadActionStates(in, Actions))
        return false;
    int32_t count = 0;
    if (!ReadListCount(in, count))
        return false;
    for (int32_t i = 0; i < count; ++i) {
        std::wstring name;
        SRegionActionStore region;
        if (!ReadTextField(in, name, kNameFieldBytes) || !LoadActionStates(in, region.Actions))
            return false;
        Regions.try_emplace(std::move(name), std::move(region));
    }
    return true;
}

void SBackActionStore::MergeCounters(const SBackActionStore& saved) {
    MergeActionCounters(Actions, saved.Actions);
    for (auto& [name, region] : Regions) {
        const auto it = saved.Regions.find(name);
        if (it != saved.Regions.end())
            MergeActionCounters(region.Actions, it->second.Actions);
    }
}
