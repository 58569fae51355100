#pragma once
// The actions of one level and of its close-up regions.
#include <map>
#include <string>

#include "Player/ActionMap.h"
#include "Player/SRegionActionStore.h"
#include "qmxcore/BinaryStream.h"

struct SBackActionStore {
    TActionMap Actions;
    std::map<std::wstring, SRegionActionStore> Regions;

    void Clear();
    // Its action-state block, then the region count and per region its name and block.
    bool SaveStates(qmxcore::CBinaryWriter& out) const;
    bool LoadStates(qmxcore::CBinaryReader& in);
    void MergeCounters(const SBackActionStore& saved);

    bool operator==(const SBackActionStore&) const = default;
};
