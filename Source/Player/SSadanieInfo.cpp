/*
 * Writes and reads back two integers and two maps of named counters, in one order for both
 * directions: End, Beg, RegionEnd, RegionBeg.
 */
#include "Player/SSadanieInfo.h"

#include "Player/KeyedRecords.h"

namespace {

void SaveCounters(qmxcore::CBinaryWriter& out, const std::map<std::wstring, int32_t>& counters) {
    SaveKeyedRecords(out, counters, kNameFieldBytes, SaveCounterValue);
}

bool LoadCounters(qmxcore::CBinaryReader& in, std::map<std::wstring, int32_t>& counters) {
    counters.clear();
    return LoadKeyedRecords(in, counters, kNameFieldBytes, LoadCounterValue);
}

}  // namespace

bool SSadanieInfo::Save(qmxcore::CBinaryWriter& out) const {
    out.WriteInt32(End);
    out.WriteInt32(Beg);
    SaveCounters(out, RegionEnd);
    SaveCounters(out, RegionBeg);
    return true;
}

bool SSadanieInfo::Load(qmxcore::CBinaryReader& in) {
    // Both maps are emptied before the first read, so a load that stops early leaves no entries of
    // the previous state.
    RegionEnd.clear();
    RegionBeg.clear();
    return in.ReadInt32(End) && in.ReadInt32(Beg) && LoadCounters(in, RegionEnd) &&
           LoadCounters(in, RegionBeg);
}
