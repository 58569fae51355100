#include "Player/SSadanieInfo.h"

#include "Player/ProfileFields.h"

namespace {

void SaveCounters(qmxcore::CBinaryWriter& out, const std::map<std::wstring, int32_t>& counters) {
    WriteListCount(out, counters.size());
    for (const auto& [name, value] : counters) {
        WriteTextField(out, name, kNameFieldBytes);
        out.WriteInt32(value);
    }
}

bool LoadCounters(qmxcore::CBinaryReader& in, std::map<std::wstring, int32_t>& counters) {
    counters.clear();
    int32_t count = 0;
    if (!ReadListCount(in, count))
        return false;
    for (int32_t i = 0; i < count; ++i) {
        std::wstring name;
        int32_t value = 0;
        if (!ReadTextField(in, name, kNameFieldBytes) || !in.ReadInt32(value))
            return false;
        counters.try_emplace(std::move(name), value);
    }
    return true;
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
    RegionEnd.clear();
    RegionBeg.clear();
    return in.ReadInt32(End) && in.ReadInt32(Beg) && LoadCounters(in, RegionEnd) &&
           LoadCounters(in, RegionBeg);
}
