/*
 * Saves and loads entries made of two text fields around an integer, singly or as a list with its
 * count in front; both directions must keep the order Name, State, Tips.
 */
#include "Player/SSimpleSaveInfo.h"

#include "Player/ProfileFields.h"

bool SSimpleSaveInfo::Save(qmxcore::CBinaryWriter& out) const {
    WriteTextField(out, Name, kNameFieldBytes);
    out.WriteInt32(State);
    WriteTextField(out, Tips, kNameFieldBytes);
    return true;
}

bool SSimpleSaveInfo::Load(qmxcore::CBinaryReader& in) {
    return ReadTextField(in, Name, kNameFieldBytes) && in.ReadInt32(State) &&
           ReadTextField(in, Tips, kNameFieldBytes);
}

bool SaveSimpleList(qmxcore::CBinaryWriter& out, const TSimpleList& list) {
    WriteListCount(out, list.size());
    for (const SSimpleSaveInfo& entry : list) {
        if (!entry.Save(out))
            return false;
    }
    return true;
}

bool LoadSimpleList(qmxcore::CBinaryReader& in, TSimpleList& list) {
    list.clear();
    int32_t count = 0;
    if (!ReadListCount(in, count))
        return false;
    // Name, State and Tips: the fixed size of an entry.
    list.reserve(ListRoom(in, count, 2 * kNameFieldBytes + 4));
    // An entry that fails to load ends the whole load with false, and the entries read before it
    // stay in the list.
    for (int32_t i = 0; i < count; ++i) {
        SSimpleSaveInfo entry;
        if (!entry.Load(in))
            return false;
        list.push_back(std::move(entry));
    }
    return true;
}
