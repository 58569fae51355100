#pragma once
// One complex logic object of the quest: an object made of pieces to be found.
#include <cstdint>
#include <string>
#include <vector>

#include "Player/NamedList.h"
#include "Player/SKusokSaveInfo.h"
#include "qmxcore/BinaryStream.h"

struct SComplexSaveInfo {
    std::wstring Name;
    int32_t State = 0;       // 1 added by the episode, 3 deleted or done
    int32_t ActiveFlag = 0;  // carried, not read here
    std::vector<SKusokSaveInfo> Kusoks;
    std::wstring Tips;

    // Name, State, ActiveFlag, piece count, pieces, Tips. Load empties the pieces first.
    bool Save(qmxcore::CBinaryWriter& out) const;
    bool Load(qmxcore::CBinaryReader& in);

    bool operator==(const SComplexSaveInfo&) const = default;
};

using TComplexList = CNamedList<SComplexSaveInfo>;

bool SaveComplexList(qmxcore::CBinaryWriter& out, const TComplexList& list);
bool LoadComplexList(qmxcore::CBinaryReader& in, TComplexList& list);
