/*
 * Writes and reads a complex object with its counted list of pieces, and whole lists of such
 * objects. Both directions keep one order: Name, State, ActiveFlag, the pieces, then Tips. Loading
 * empties the target list first and stops at the first failed read, keeping what was read up to
 * then.
 */
#include "Player/SComplexSaveInfo.h"

#include "Player/ProfileFields.h"

bool SComplexSaveInfo::Save(qmxcore::CBinaryWriter& out) const {
    WriteTextField(out, Name, kNameFieldBytes);
    out.WriteInt32(State);
    out.WriteInt32(ActiveFlag);
    WriteListCount(out, Kusoks.size());
    for (const SKusokSaveInfo& kusok : Kusoks) {
        if (!kusok.Save(out))
            return false;
    }
    WriteTextField(out, Tips, kNameFieldBytes);
    return true;
}

bool SComplexSaveInfo::Load(qmxcore::CBinaryReader& in) {
    // Pieces are appended below, so old ones would otherwise stay in front of those read.
    Kusoks.clear();
    int32_t count = 0;
    if (!ReadTextField(in, Name, kNameFieldBytes) || !in.ReadInt32(State) ||
        !in.ReadInt32(ActiveFlag) || !ReadListCount(in, count))
        return false;
    for (int32_t i = 0; i < count; ++i) {
        SKusokSaveInfo kusok;
        if (!kusok.Load(in))
            return false;
        Kusoks.push_back(std::move(kusok));
    }
    return ReadTextField(in, Tips, kNameFieldBytes);
}

bool SaveComplexList(qmxcore::CBinaryWriter& out, const TComplexList& list) {
    WriteListCount(out, list.size());
    for (const SComplexSaveInfo& entry : list) {
        if (!entry.Save(out))
            return false;
    }
    return true;
}

// The 12 in the entry size below is three four-byte numbers: State, ActiveFlag and the piece
// count.
bool LoadComplexList(qmxcore::CBinaryReader& in, TComplexList& list) {
    list.clear();
    int32_t count = 0;
    if (!ReadListCount(in, count))
        return false;
    // Name, State, ActiveFlag, an empty piece list and Tips: the least an entry takes.
    list.reserve(ListRoom(in, count, 2 * kNameFieldBytes + 12));
    for (int32_t i = 0; i < count; ++i) {
        SComplexSaveInfo entry;
        if (!entry.Load(in))
            return false;
        list.push_back(std::move(entry));
    }
    return true;
}
