/*
 * Keeps a list of saved object records, each reached by a name or an alternative name. Every named
 * call resolves its record through IndexOf. Set goes through FindRecord and makes a missing
 * record, while Get and Clear work only on one that exists. Clear also drops a record whose last
 * set field is gone, so clearing fields does not leave empty records in the list. Save writes a
 * count and then the records, and Load reads them back in the same order.
 */
#include "Player/SBaseSaveInfo.h"

#include <string_view>

#include "Player/ProfileFields.h"

namespace {

// A null pointer and a zero-length string count alike as no name.
bool IsEmpty(const wchar_t* text) {
    return text == nullptr || text[0] == L'\0';
}

}  // namespace

// Searches for both names on their own and returns the lower index when both are found. With name
// at 5 and altName at 2 the result is 2; with name missing and altName at 4 it is 4. A null name
// is skipped, and a negative result means neither was found.
int SBaseSaveInfo::IndexOf(const wchar_t* name, const wchar_t* altName) const {
    const int byName = name != nullptr ? Records.IndexOf(name) : -1;
    const int byAltName = altName != nullptr ? Records.IndexOf(altName) : -1;
    // With one side negative the other is the answer. If that is negative too, the not-found value
    // simply passes through.
    if (byName < 0 || byAltName < 0)
        return byName < 0 ? byAltName : byName;
    return byName < byAltName ? byName : byAltName;
}

// Hands out a pointer into Records, so use it before the list changes again. On false, record
// keeps whatever the caller had in it.
bool SBaseSaveInfo::FindRecord(const wchar_t* name, const wchar_t* altName,
                               SObjectSaveInfo*& record, bool create) {
    const int index = IndexOf(name, altName);
    if (index >= 0) {
        record = &Records.At(static_cast<size_t>(index));
        return true;
    }
    if (!create)
        return false;
    // A new record needs a usable name: an empty name with altName "door" makes a record called
    // "door". If both are empty, nothing is added.
    const wchar_t* newName = !IsEmpty(name) ? name : altName;
    if (IsEmpty(newName))
        return false;
    SObjectSaveInfo made;
    made.Name = newName;
    // Append's result is the new record's index, which At turns into the reference.
    record = &Records.At(Records.Append(std::move(made)));
    return true;
}

bool SBaseSaveInfo::HasRecord(const wchar_t* name, const wchar_t* altName) const {
    return IndexOf(name, altName) >= 0;
}

// Overwrites the stored record with the same Name as a whole, Mask and values included, or adds a
// new one. The result tells replaced (true) from added (false), so false is not a failure.
bool SBaseSaveInfo::PutRecord(const SObjectSaveInfo& record) {
    const int index = Records.IndexOf(record.Name);
    if (index >= 0) {
        Records.At(static_cast<size_t>(index)) = record;
        return true;
    }
    Records.push_back(record);
    return false;
}

// The argument is both key and result: its Name picks the record, then the whole object is
// overwritten. It stays as it was if the name is not found.
bool SBaseSaveInfo::GetRecord(SObjectSaveInfo& record) const {
    const int index = Records.IndexOf(record.Name);
    if (index < 0)
        return false;
    record = Records.At(static_cast<size_t>(index));
    return true;
}

// Removes one record at most. If name and altName match two different records, the one further
// down the list stays.
bool SBaseSaveInfo::RemoveRecord(const wchar_t* name, const wchar_t* altName) {
    const int index = IndexOf(name, altName);
    if (index < 0)
        return false;
    Records.Remove(static_cast<size_t>(index));
    return true;
}

// Finds or makes the record, then calls the given member function on it. It fails only when no
// record matches and both names are empty, so there is nothing to call a new one.
template <class Value>
bool SBaseSaveInfo::Set(const wchar_t* name, const wchar_t* altName,
                        void (SObjectSaveInfo::*setter)(Value), Value v) {
    SObjectSaveInfo* record = nullptr;
    if (!FindRecord(name, altName, record, true))
        return false;
    (record->*setter)(v);
    return true;
}

// The result says only that a record exists. The getter's own answer is not passed on, so out
// keeps the caller's value when that field was not set.
template <class Value>
bool SBaseSaveInfo::Get(const wchar_t* name, const wchar_t* altName,
                        bool (SObjectSaveInfo::*getter)(Value&) const, Value& out) const {
    const int index = IndexOf(name, altName);
    if (index < 0)
        return false;
    (Records.At(static_cast<size_t>(index)).*getter)(out);
    return true;
}

// Does nothing for an unknown record. A record holding only an int has Mask 0 after ClearInt and
// is removed; with a float set as well, it stays.
void SBaseSaveInfo::Clear(const wchar_t* name, const wchar_t* altName,
                          void (SObjectSaveInfo::*clearer)()) {
    const int index = IndexOf(name, altName);
    if (index < 0)
        return;
    SObjectSaveInfo& record = Records.At(static_cast<size_t>(index));
    (record.*clearer)();
    // The removal ends the life of the object that record refers to, so it has to be the last step
    // here.
    if (record.Mask == 0)
        Records.Remove(static_cast<size_t>(index));
}

bool SBaseSaveInfo::SetVisible(const wchar_t* name, const wchar_t* altName, int v) {
    return Set<int>(name, altName, &SObjectSaveInfo::SetVisible, v);
}
bool SBaseSaveInfo::SetState(const wchar_t* name, const wchar_t* altName, int v) {
    return Set<int>(name, altName, &SObjectSaveInfo::SetState, v);
}
bool SBaseSaveInfo::SetClickable(const wchar_t* name, const wchar_t* altName, int v) {
    return Set<int>(name, altName, &SObjectSaveInfo::SetClickable, v);
}
bool SBaseSaveInfo::SetUpdate(const wchar_t* name, const wchar_t* altName, int v) {
    return Set<int>(name, altName, &SObjectSaveInfo::SetUpdate, v);
}
bool SBaseSaveInfo::SetRender2D(const wchar_t* name, const wchar_t* altName, int v) {
    return Set<int>(name, altName, &SObjectSaveInfo::SetRender2D, v);
}
bool SBaseSaveInfo::SetTopRender(const wchar_t* name, const wchar_t* altName, int v) {
    return Set<int>(name, altName, &SObjectSaveInfo::SetTopRender, v);
}
bool SBaseSaveInfo::SetAlwaysPick(const wchar_t* name, const wchar_t* altName, int v) {
    return Set<int>(name, altName, &SObjectSaveInfo::SetAlwaysPick, v);
}
bool SBaseSaveInfo::SetInt(const wchar_t* name, const wchar_t* altName, int v) {
    return Set<int>(name, altName, &SObjectSaveInfo::SetInt, v);
}
bool SBaseSaveInfo::SetFloat(const wchar_t* name, const wchar_t* altName, float v) {
    return Set<float>(name, altName, &SObjectSaveInfo::SetFloat, v);
}
bool SBaseSaveInfo::SetPosition(const wchar_t* name, const wchar_t* altName,
                                const qmxmath::Vec3& v) {
    // The template argument must be spelled out: v alone would deduce Vec3, which conflicts with
    // the const reference in the setter's signature.
    return Set<const qmxmath::Vec3&>(name, altName, &SObjectSaveInfo::SetPosition, v);
}

bool SBaseSaveInfo::GetVisible(const wchar_t* name, const wchar_t* altName, int& out) const {
    return Get<int>(name, altName, &SObjectSaveInfo::GetVisible, out);
}
bool SBaseSaveInfo::GetState(const wchar_t* name, const wchar_t* altName, int& out) const {
    return Get<int>(name, altName, &SObjectSaveInfo::GetState, out);
}
bool SBaseSaveInfo::GetClickable(const wchar_t* name, const wchar_t* altName, int& out) const {
    return Get<int>(name, altName, &SObjectSaveInfo::GetClickable, out);
}
bool SBaseSaveInfo::GetUpdate(const wchar_t* name, const wchar_t* altName, int& out) const {
    return Get<int>(name, altName, &SObjectSaveInfo::GetUpdate, out);
}
bool SBaseSaveInfo::GetRender2D(const wchar_t* name, const wchar_t* altName, int& out) const {
    return Get<int>(name, altName, &SObjectSaveInfo::GetRender2D, out);
}
bool SBaseSaveInfo::GetTopRender(const wchar_t* name, const wchar_t* altName, int& out) const {
    return Get<int>(name, altName, &SObjectSaveInfo::GetTopRender, out);
}
bool SBaseSaveInfo::GetAlwaysPick(const wchar_t* name, const wchar_t* altName, int& out) const {
    return Get<int>(name, altName, &SObjectSaveInfo::GetAlwaysPick, out);
}
bool SBaseSaveInfo::GetInt(const wchar_t* name, const wchar_t* altName, int& out) const {
    return Get<int>(name, altName, &SObjectSaveInfo::GetInt, out);
}
bool SBaseSaveInfo::GetFloat(const wchar_t* name, const wchar_t* altName, float& out) const {
    return Get<float>(name, altName, &SObjectSaveInfo::GetFloat, out);
}
bool SBaseSaveInfo::GetPosition(const wchar_t* name, const wchar_t* altName,
                                qmxmath::Vec3& out) const {
    return Get<qmxmath::Vec3>(name, altName, &SObjectSaveInfo::GetPosition, out);
}

void SBaseSaveInfo::ClearVisible(const wchar_t* name, const wchar_t* altName) {
    Clear(name, altName, &SObjectSaveInfo::ClearVisible);
}
void SBaseSaveInfo::ClearClickable(const wchar_t* name, const wchar_t* altName) {
    Clear(name, altName, &SObjectSaveInfo::ClearClickable);
}
void SBaseSaveInfo::ClearUpdate(const wchar_t* name, const wchar_t* altName) {
    Clear(name, altName, &SObjectSaveInfo::ClearUpdate);
}
void SBaseSaveInfo::ClearRender2D(const wchar_t* name, const wchar_t* altName) {
    Clear(name, altName, &SObjectSaveInfo::ClearRender2D);
}
void SBaseSaveInfo::ClearTopRender(const wchar_t* name, const wchar_t* altName) {
    Clear(name, altName, &SObjectSaveInfo::ClearTopRender);
}
void SBaseSaveInfo::ClearAlwaysPick(const wchar_t* name, const wchar_t* altName) {
    Clear(name, altName, &SObjectSaveInfo::ClearAlwaysPick);
}
void SBaseSaveInfo::ClearState(const wchar_t* name, const wchar_t* altName) {
    Clear(name, altName, &SObjectSaveInfo::ClearState);
}
void SBaseSaveInfo::ClearPosition(const wchar_t* name, const wchar_t* altName) {
    Clear(name, altName, &SObjectSaveInfo::ClearPosition);
}
void SBaseSaveInfo::ClearInt(const wchar_t* name, const wchar_t* altName) {
    Clear(name, altName, &SObjectSaveInfo::ClearInt);
}
void SBaseSaveInfo::ClearFloat(const wchar_t* name, const wchar_t* altName) {
    Clear(name, altName, &SObjectSaveInfo::ClearFloat);
}

// Stops at the first record that fails, with the count and the earlier records already written.
bool SBaseSaveInfo::Save(qmxcore::CBinaryWriter& out) const {
    WriteListCount(out, Records.size());
    for (const SObjectSaveInfo& record : Records) {
        if (!record.Save(out))
            return false;
    }
    return true;
}

// The old records go before anything is read, so a failed load leaves an empty or partly filled
// list, not the former one.
bool SBaseSaveInfo::Load(qmxcore::CBinaryReader& in) {
    Records.clear();
    int32_t count = 0;
    if (!ReadListCount(in, count))
        return false;
    // Room is taken by ListRoom's result, not by the count just read, so how much to reserve is
    // decided there from the reader, the count and the record size.
    Records.reserve(ListRoom(in, count, SObjectSaveInfo::kBytes));
    for (int32_t i = 0; i < count; ++i) {
        SObjectSaveInfo record;
        if (!record.Load(in))
            return false;
        // Reached only after a complete read, so a half-read record does not enter the list.
        Records.push_back(std::move(record));
    }
    return true;
}
