#pragma once
// One simple logic object of the quest: its state and the key of its hint.
#include <cstdint>
#include <string>
#include <vector>

#include "Player/NamedList.h"
#include "qmxcore/BinaryStream.h"

struct SSimpleSaveInfo {
    std::wstring Name;
    int32_t State = 0;  // 1 opened by the episode, 3 deleted
    std::wstring Tips;

    // Name, State, Tips: 204 bytes.
    bool Save(qmxcore::CBinaryWriter& out) const;
    bool Load(qmxcore::CBinaryReader& in);

    bool operator==(const SSimpleSaveInfo&) const = default;
};

using TSimpleList = CNamedList<SSimpleSaveInfo>;

// A count, then the records. Load empties the list first.
bool SaveSimpleList(qmxcore::CBinaryWriter& out, const TSimpleList& list);
bool LoadSimpleList(qmxcore::CBinaryReader& in, TSimpleList& list);
