#pragma once
// The end and beginning counters of one level of an episode and of its close-up regions.
#include <cstdint>
#include <map>
#include <string>

#include "qmxcore/BinaryStream.h"

struct SSadanieInfo {
    int32_t End = 0;  // end steps still needed; 0 or less is done
    int32_t Beg = 0;  // the beginning action runs on entry while above 0
    std::map<std::wstring, int32_t> RegionEnd;
    std::map<std::wstring, int32_t> RegionBeg;
    // The episode file that declared the level; copied with the record, never saved.
    std::wstring SourceFile;

    // End, Beg, then each region map as a count and (100-byte name, value) pairs. The
    // level's name is written by the owner. Load empties the maps first; the first of
    // two equal region names stays.
    bool Save(qmxcore::CBinaryWriter& out) const;
    bool Load(qmxcore::CBinaryReader& in);

    bool operator==(const SSadanieInfo&) const = default;
};
