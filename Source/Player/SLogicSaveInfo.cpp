/*
 * Holds an episode's progress: counters by level and region, simple and complex objects by prefix,
 * and the action store. Object lookups take two steps, ListOf for the prefix's list and
 * FindInLogic for the name in it, and a miss at either step comes out as null. Reading an unknown
 * key adds nothing, while SetSimple, SetSimpleState and SetComplex make what is missing. Save and
 * Load go through the header, the three keyed sections and the action states in the same order.
 */
#include "Player/SLogicSaveInfo.h"

#include <algorithm>

#include "Player/KeyedRecords.h"

namespace {

// Takes a null list so that ListOf's result can be passed straight in. A const list gives a const
// entry, which lets const and non-const methods share it.
template <class List>
auto* FindInLogic(List* list, std::wstring_view name) {
    return list != nullptr ? list->Find(name) : nullptr;
}

// Uses find, not the [] operator, so asking about an unknown prefix does not leave an empty list
// behind.
template <class Map>
auto* ListOf(Map& map, std::wstring_view prefix) {
    const auto it = map.find(prefix);
    return it == map.end() ? nullptr : &it->second;
}

// The member pointer picks which region map to search, RegionEnd or RegionBeg. Null means the
// level or the region is unknown; neither is created. Callers must name Counter themselves, since
// it appears only in the return type and cannot be deduced.
template <class Map, class Counter>
Counter* RegionCounter(Map& infos, const std::wstring& level, const std::wstring& region,
                       std::map<std::wstring, int32_t> SSadanieInfo::*counters) {
    const auto it = infos.find(level);
    if (it == infos.end())
        return nullptr;
    auto& map = it->second.*counters;
    const auto r = map.find(region);
    return r == map.end() ? nullptr : &r->second;
}

// False covers both a missing list and a missing name. The list stays under its prefix even when
// its last entry goes.
template <class List>
bool RemoveFrom(List* list, const std::wstring& name) {
    if (list == nullptr)
        return false;
    const int at = list->IndexOf(name);
    if (at < 0)
        return false;
    list->Remove(static_cast<size_t>(at));
    return true;
}

}  // namespace

// ---- counters ----

bool SLogicSaveInfo::FindSadanieInfo(const std::wstring& level, SSadanieInfo*& entry) {
    // On success entry points at the stored counters, so changes through it alter the store.
    const auto it = SadanieInfos.find(level);
    if (it == SadanieInfos.end())
        return false;
    entry = &it->second;
    return true;
}

// There is no floor, so the counter can drop below zero; IsEndDone tests for <= 0 and still reads
// that as done. An unknown level is ignored.
void SLogicSaveInfo::DecEndCount(const std::wstring& level) {
    const auto it = SadanieInfos.find(level);
    if (it != SadanieInfos.end())
        --it->second.End;
}

// A level without counters counts as done. With End at 1, a single DecEndCount brings it to 0 and
// the answer becomes true.
bool SLogicSaveInfo::IsEndDone(const std::wstring& level) const {
    const auto it = SadanieInfos.find(level);
    return it == SadanieInfos.end() || it->second.End <= 0;
}

// Changes only a counter that already exists. Negative values are stored as 0, so -3 becomes 0.
void SLogicSaveInfo::SetRegionEndCount(const std::wstring& level, const std::wstring& region,
                                       int value) {
    int32_t* counter = RegionCounter<decltype(SadanieInfos), int32_t>(SadanieInfos, level, region,
                                                                      &SSadanieInfo::RegionEnd);
    if (counter != nullptr)
        *counter = std::max(value, 0);
}

// Unlike SetRegionEndCount, this does not stop at zero.
void SLogicSaveInfo::DecRegionEndCount(const std::wstring& level, const std::wstring& region) {
    int32_t* counter = RegionCounter<decltype(SadanieInfos), int32_t>(SadanieInfos, level, region,
                                                                      &SSadanieInfo::RegionEnd);
    if (counter != nullptr)
        --*counter;
}

// An unknown level or region counts as done, the same rule as IsEndDone. The const template
// arguments are needed because SadanieInfos is const inside this method.
bool SLogicSaveInfo::IsRegionEndDone(const std::wstring& level, const std::wstring& region) const {
    const int32_t* counter = RegionCounter<const decltype(SadanieInfos), const int32_t>(
        SadanieInfos, level, region, &SSadanieInfo::RegionEnd);
    return counter == nullptr || *counter <= 0;
}

void SLogicSaveInfo::DecBegCount(const std::wstring& level) {
    const auto it = SadanieInfos.find(level);
    if (it != SadanieInfos.end())
        --it->second.Beg;
}

// True while Beg is above zero: with Beg at 2, the second DecBegCount turns it false. A level
// without counters also answers true, so it is not held to any limit.
bool SLogicSaveInfo::HasBegCount(const std::wstring& level) const {
    const auto it = SadanieInfos.find(level);
    return it == SadanieInfos.end() || it->second.Beg > 0;
}

// Ignores an unknown level or region instead of starting a counter at -1.
void SLogicSaveInfo::DecRegionBegCount(const std::wstring& level, const std::wstring& region) {
    int32_t* counter = RegionCounter<decltype(SadanieInfos), int32_t>(SadanieInfos, level, region,
                                                                      &SSadanieInfo::RegionBeg);
    if (counter != nullptr)
        --*counter;
}

// ---- simple objects ----

bool SLogicSaveInfo::FindSimple(std::wstring_view prefix, std::wstring_view name,
                                SSimpleSaveInfo*& entry) {
    // The result goes into a local first, so entry is not overwritten with null on a miss.
    SSimpleSaveInfo* found = FindInLogic(ListOf(SimpleInfos, prefix), name);
    if (found == nullptr)
        return false;
    entry = found;
    return true;
}

// Gives a copy, so later changes to record do not reach the store; the pointer overload is the one
// for editing in place.
bool SLogicSaveInfo::FindSimple(std::wstring_view prefix, std::wstring_view name,
                                SSimpleSaveInfo& record) const {
    const SSimpleSaveInfo* found = FindInLogic(ListOf(SimpleInfos, prefix), name);
    if (found == nullptr)
        return false;
    record = *found;
    return true;
}

// Returns 0 for a missing object too. Use FindSimple where that must be told from a stored state
// of 0.
int SLogicSaveInfo::GetSimpleState(std::wstring_view prefix, std::wstring_view name) const {
    const SSimpleSaveInfo* found = FindInLogic(ListOf(SimpleInfos, prefix), name);
    return found ? found->State : 0;
}

// Text for an unknown object is dropped; no entry is made for it.
void SLogicSaveInfo::SetSimpleTips(const std::wstring& prefix, const std::wstring& name,
                                   const std::wstring& text) {
    if (SSimpleSaveInfo* found = FindInLogic(ListOf(SimpleInfos, prefix), name))
        found->Tips = text;
}

// Walks back from the end and takes the first entry with State 1 and some text. For states 1, 1, 0
// with tips "a", "", "c", the third is not in state 1 and the second has no text, so the result is
// "a". Last means last in the list, not last changed.
bool SLogicSaveInfo::GetLastOpenTips(const std::wstring& prefix, std::wstring& text) const {
    const TSimpleList* list = ListOf(SimpleInfos, prefix);
    if (list == nullptr)
        return false;
    for (auto it = list->rbegin(); it != list->rend(); ++it) {
        if (it->State == 1 && !it->Tips.empty()) {
            text = it->Tips;
            return true;
        }
    }
    return false;
}

bool SLogicSaveInfo::RemoveSimple(const std::wstring& prefix, const std::wstring& name) {
    return RemoveFrom(ListOf(SimpleInfos, prefix), name);
}

namespace {

// The prefix's simple list, made with the room its episode asked for.
TSimpleList& SimpleListFor(SLogicSaveInfo& logic, const std::wstring& prefix) {
    // made is true only for a list just created, so the noted room is applied once. A prefix
    // without a note starts with no reserved space.
    const auto [it, made] = logic.SimpleInfos.try_emplace(prefix);
    if (made) {
        const auto room = logic.SimpleRoom.Counts.find(prefix);
        if (room != logic.SimpleRoom.Counts.end())
            it->second.reserve(room->second);
    }
    return it->second;
}

}  // namespace

// Notes the room for a list that SimpleListFor may make later, and applies it at once if the list
// exists. It does not create the list itself.
void SLogicSaveInfo::ReserveSimple(const std::wstring& prefix, size_t count) {
    SimpleRoom.Counts[prefix] = count;
    // With count 10, a list of 3 entries gets room, while one of 12 already holds more and is left
    // alone.
    if (TSimpleList* list = ListOf(SimpleInfos, prefix); list != nullptr && list->size() < count)
        list->reserve(count);
}

// A known name is overwritten in place and keeps its position, which GetLastOpenTips depends on; a
// new one goes to the end.
void SLogicSaveInfo::SetSimple(const std::wstring& prefix, const SSimpleSaveInfo& record) {
    TSimpleList& list = SimpleListFor(*this, prefix);
    if (SSimpleSaveInfo* found = FindInLogic(&list, record.Name))
        *found = record;
    else
        list.push_back(record);
}

// True means an existing object was updated and its Tips kept. False means a new one was added
// with empty Tips; the state is stored either way.
bool SLogicSaveInfo::SetSimpleState(const std::wstring& prefix, const std::wstring& name,
                                    int state) {
    TSimpleList& list = SimpleListFor(*this, prefix);
    if (SSimpleSaveInfo* found = FindInLogic(&list, name)) {
        found->State = state;
        return true;
    }
    list.push_back(SSimpleSaveInfo{name, state, std::wstring()});
    return false;
}

// ---- complex objects ----

namespace {

// Returns the first piece with this number, so a later duplicate is not reached. A null entry
// gives null, which lets callers chain it onto FindInLogic.
template <class Entry>
auto* KusokOf(Entry* entry, int num) {
    using Kusok = std::remove_reference_t<decltype(entry->Kusoks[0])>;
    Kusok* found = nullptr;
    if (entry != nullptr) {
        for (auto& kusok : entry->Kusoks) {
            if (kusok.Num == num) {
                found = &kusok;
                break;
            }
        }
    }
    return found;
}

// Counts pieces, not the sum of their values: ToFind of 1, 0 and 3 gives 2.
int CountToFind(const SComplexSaveInfo& entry) {
    int count = 0;
    for (const SKusokSaveInfo& kusok : entry.Kusoks) {
        if (kusok.ToFind != 0)
            ++count;
    }
    return count;
}

}  // namespace

// entry points into the stored list and is left alone when the object is not found.
bool SLogicSaveInfo::FindComplex(std::wstring_view prefix, std::wstring_view name,
                                 SComplexSaveInfo*& entry) {
    SComplexSaveInfo* found = FindInLogic(ListOf(ComplexInfos, prefix), name);
    if (found == nullptr)
        return false;
    entry = found;
    return true;
}

int SLogicSaveInfo::GetComplexState(std::wstring_view prefix, std::wstring_view name) const {
    const SComplexSaveInfo* found = FindInLogic(ListOf(ComplexInfos, prefix), name);
    return found ? found->State : 0;
}

void SLogicSaveInfo::SetComplexTips(const std::wstring& prefix, const std::wstring& name,
                                    const std::wstring& text) {
    if (SComplexSaveInfo* found = FindInLogic(ListOf(ComplexInfos, prefix), name))
        found->Tips = text;
}

// True means the piece exists, and its text may still be empty. On false, text is unchanged.
bool SLogicSaveInfo::GetKusokText(const std::wstring& prefix, const std::wstring& name, int num,
                                  std::wstring& text) const {
    const SKusokSaveInfo* kusok = KusokOf(FindInLogic(ListOf(ComplexInfos, prefix), name), num);
    if (kusok == nullptr)
        return false;
    text = kusok->Tips;
    return true;
}

void SLogicSaveInfo::SetKusokText(const std::wstring& prefix, const std::wstring& name, int num,
                                  const std::wstring& text) {
    // The piece's field holds 49 characters; keep memory and file the same.
    if (SKusokSaveInfo* kusok = KusokOf(FindInLogic(ListOf(ComplexInfos, prefix), name), num))
        kusok->Tips = CutToTextField(text, SKusokSaveInfo::kTipsBytes);
}

// The piece stays in the list with its text and only stops being counted by CountToFind. Clearing
// it again still returns true.
bool SLogicSaveInfo::ClearKusok(const std::wstring& prefix, const std::wstring& name, int num) {
    SKusokSaveInfo* kusok = KusokOf(FindInLogic(ListOf(ComplexInfos, prefix), name), num);
    if (kusok == nullptr)
        return false;
    kusok->ToFind = 0;
    return true;
}

bool SLogicSaveInfo::IsLastKusok(const std::wstring& prefix, const std::wstring& name,
                                 int num) const {
    const SComplexSaveInfo* entry = FindInLogic(ListOf(ComplexInfos, prefix), name);
    // The piece test must come first: it is also false for a null entry, which CountToFind would
    // dereference.
    return KusokOf(entry, num) != nullptr && CountToFind(*entry) == 1;
}

// A missing object is not done, unlike a missing level in IsEndDone. One with no pieces is done,
// since its count is 0.
bool SLogicSaveInfo::IsComplexDone(const std::wstring& prefix, const std::wstring& name) const {
    const SComplexSaveInfo* entry = FindInLogic(ListOf(ComplexInfos, prefix), name);
    return entry != nullptr && CountToFind(*entry) == 0;
}

// Returns 0 both for a finished object and for a missing one; IsComplexDone tells them apart.
int SLogicSaveInfo::CountKusoks(const std::wstring& prefix, const std::wstring& name) const {
    const SComplexSaveInfo* entry = FindInLogic(ListOf(ComplexInfos, prefix), name);
    return entry ? CountToFind(*entry) : 0;
}

bool SLogicSaveInfo::RemoveComplex(const std::wstring& prefix, const std::wstring& name) {
    return RemoveFrom(ListOf(ComplexInfos, prefix), name);
}

void SLogicSaveInfo::SetComplex(const std::wstring& prefix, const SComplexSaveInfo& record) {
    // Makes the prefix's list if needed. The room noted by ReserveSimple plays no part here.
    TComplexList& list = ComplexInfos[prefix];
    if (SComplexSaveInfo* found = FindInLogic(&list, record.Name))
        *found = record;
    else
        list.push_back(record);
}

// Unlike SetSimpleState, this does not add a missing object, and false means the state was not
// stored. The [] lookup still creates an empty list for a new prefix.
bool SLogicSaveInfo::SetComplexState(const std::wstring& prefix, const std::wstring& name,
                                     int state) {
    SComplexSaveInfo* found = FindInLogic(&ComplexInfos[prefix], name);
    if (found == nullptr)
        return false;
    found->State = state;
    return true;
}

// ---- whole store ----

void SLogicSaveInfo::Clear() {
    // EpisodName, Reserved1 and Reserved2 keep their values here; Load reads new ones right after
    // calling this.
    ActionStore.Clear();
    SadanieInfos.clear();
    SimpleInfos.clear();
    ComplexInfos.clear();
    // The room notes are not part of the saved data, so after Clear or Load ReserveSimple has to
    // be called again.
    SimpleRoom.Counts.clear();
    CurrentBack.clear();
    CurrentBackHog = 0;
    EpisodEnd = 0;
}

// Copies the saved progress over this one, except that the action store is kept and only merged
// with the saved counters. SimpleRoom also stays as it is here.
void SLogicSaveInfo::AssignKeepActions(const SLogicSaveInfo& saved) {
    // Without this, the action store would be merged with itself.
    if (&saved == this)
        return;
    EpisodName = saved.EpisodName;
    CurrentBack = saved.CurrentBack;
    CurrentBackHog = saved.CurrentBackHog;
    EpisodEnd = saved.EpisodEnd;
    Reserved2 = saved.Reserved2;
    Reserved1 = saved.Reserved1;
    SadanieInfos = saved.SadanieInfos;
    SimpleInfos = saved.SimpleInfos;
    ComplexInfos = saved.ComplexInfos;
    ActionStore.MergeCounters(saved.ActionStore);
}

bool SLogicSaveInfo::Save(qmxcore::CBinaryWriter& out) const {
    WriteTextField(out, EpisodName, kNameFieldBytes);
    WriteTextField(out, CurrentBack, kNameFieldBytes);
    out.WriteInt32(CurrentBackHog);
    out.WriteInt32(Reserved1);
    out.WriteFloat(Reserved2);
    out.WriteInt32(EpisodEnd);

    // The || chain fixes the section order and skips the rest after a failure. The lambda is there
    // because SSadanieInfo saves through a member function, while the two lists have free
    // functions.
    if (!SaveKeyedRecords(
            out, SadanieInfos, kNameFieldBytes,
            [](qmxcore::CBinaryWriter& w, const SSadanieInfo& info) { return info.Save(w); }) ||
        !SaveKeyedRecords(out, SimpleInfos, kNameFieldBytes, SaveSimpleList) ||
        !SaveKeyedRecords(out, ComplexInfos, kNameFieldBytes, SaveComplexList))
        return false;
    return ActionStore.SaveStates(out);
}

// Clears first, so a failed load leaves a partly filled store, not the earlier progress.
bool SLogicSaveInfo::Load(qmxcore::CBinaryReader& in) {
    Clear();
    if (!ReadTextField(in, EpisodName, kNameFieldBytes) ||
        !ReadTextField(in, CurrentBack, kNameFieldBytes) || !in.ReadInt32(CurrentBackHog) ||
        !in.ReadInt32(Reserved1) || !in.ReadFloat(Reserved2) || !in.ReadInt32(EpisodEnd))
        return false;
    if (!LoadKeyedRecords(in, SadanieInfos, kNameFieldBytes,
                          [](qmxcore::CBinaryReader& r, SSadanieInfo& v) { return v.Load(r); }) ||
        !LoadKeyedRecords(in, SimpleInfos, kNameFieldBytes, LoadSimpleList) ||
        !LoadKeyedRecords(in, ComplexInfos, kNameFieldBytes, LoadComplexList))
        return false;
    return ActionStore.LoadStates(in);
}
