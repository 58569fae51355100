/*
 * Reads, writes, clears and removes the saved states of scene objects, kept in BackSaveInfos under
 * the level's name. A level's entry holds records of its own and, in RegionInfos, a set for each
 * region. The accessors of single records find the level's entry and leave the rest to
 * SBackSaveInfo, where a region passed first selects the overload for that region. Readers and
 * Clear methods use FindBack and leave an unknown level unknown, while the Put and Set methods and
 * the removers of single records use FindOrCreateBack and add it. No order of calls is needed,
 * since a write makes the entry it lacks.
 */
#include "Player/SUserInfo.h"

// The profile accessors of the scenes' saved object states.

const SBackSaveInfo* SUserInfo::FindBack(const std::wstring& level) const {
    // Searched with find, because operator[] would insert the level and cannot be used in a const
    // method. The pointer leads into BackSaveInfos, so it must not be kept past RemoveBack or
    // Clear.
    const auto it = BackSaveInfos.find(level);
    return it == BackSaveInfos.end() ? nullptr : &it->second;
}

// The mutable twin, for the region readers and the Clear methods, which call SBackSaveInfo through
// a non-const pointer. It does not insert either, so its result needs a null check.
SBackSaveInfo* SUserInfo::FindBack(const std::wstring& level) {
    const auto it = BackSaveInfos.find(level);
    return it == BackSaveInfos.end() ? nullptr : &it->second;
}

// True also for an entry with nothing in it, such as one that FindOrCreateBack has just made.
bool SUserInfo::HasBack(const std::wstring& level) const {
    return FindBack(level) != nullptr;
}

bool SUserInfo::HasRegion(const std::wstring& level, const std::wstring& region) const {
    const SBackSaveInfo* back = FindBack(level);
    // The null test has to come first, so that && skips RegionInfos for an unknown level. count
    // looks without adding, so asking does not create the region.
    return back != nullptr && back->RegionInfos.count(region) != 0;
}

// No region is passed, which picks the overload for the level itself. altName may be null:
// MoveStatesOfSplitRecords calls the same overload that way.
bool SUserInfo::BackHasRecord(const std::wstring& level, const wchar_t* name,
                              const wchar_t* altName) const {
    const SBackSaveInfo* back = FindBack(level);
    return back != nullptr && back->HasRecord(name, altName);
}

// Not const, unlike BackHasRecord, because the region overload is called through a mutable entry.
// A const SUserInfo can still ask HasRegion.
bool SUserInfo::RegionHasRecord(const std::wstring& level, const std::wstring& region,
                                const wchar_t* name, const wchar_t* altName) {
    SBackSaveInfo* back = FindBack(level);
    return back != nullptr && back->HasRecord(region, name, altName);
}

// The record is both question and answer: set record.Name before the call, as
// MoveStatesOfSplitRecords does, and the found state comes back in the same object.
bool SUserInfo::GetBackRecord(const std::wstring& level, SObjectSaveInfo& record) const {
    const SBackSaveInfo* back = FindBack(level);
    return back != nullptr && back->GetRecord(record);
}

// Level and region have the same type, so the compiler accepts them in either order. Swapped, the
// lookup gives false unless some level bears the region's name.
bool SUserInfo::GetRegionRecord(const std::wstring& level, const std::wstring& region,
                                SObjectSaveInfo& record) {
    SBackSaveInfo* back = FindBack(level);
    return back != nullptr && back->GetRecord(region, record);
}

// The result tells whether there was a value, and the value itself goes to out, so a stored 0 and
// a missing level can be told apart.
bool SUserInfo::GetBackVisible(const std::wstring& level, const wchar_t* name,
                               const wchar_t* altName, int& out) const {
    const SBackSaveInfo* back = FindBack(level);
    return back != nullptr && back->GetVisible(name, altName, out);
}

// With no entry for the level, out is not written, so a default that the caller put there
// survives.
bool SUserInfo::GetBackState(const std::wstring& level, const wchar_t* name, const wchar_t* altName,
                             int& out) const {
    const SBackSaveInfo* back = FindBack(level);
    return back != nullptr && back->GetState(name, altName, out);
}

// Test the result before using out: no Vec3 value is set aside here to mean a missing position.
bool SUserInfo::GetBackPosition(const std::wstring& level, const wchar_t* name,
                                const wchar_t* altName, qmxmath::Vec3& out) const {
    const SBackSaveInfo* back = FindBack(level);
    return back != nullptr && back->GetPosition(name, altName, out);
}

// Each reader of a single field looks the level up again. For several fields of one object,
// GetBackRecord does with one lookup.
bool SUserInfo::GetBackClickable(const std::wstring& level, const wchar_t* name,
                                 const wchar_t* altName, int& out) const {
    const SBackSaveInfo* back = FindBack(level);
    return back != nullptr && back->GetClickable(name, altName, out);
}

bool SUserInfo::GetBackUpdate(const std::wstring& level, const wchar_t* name,
                              const wchar_t* altName, int& out) const {
    const SBackSaveInfo* back = FindBack(level);
    return back != nullptr && back->GetUpdate(name, altName, out);
}

// The two names share one type, so a swap compiles unnoticed; keep name before altName in the
// call, as the neighbours do.
bool SUserInfo::GetBackRender2D(const std::wstring& level, const wchar_t* name,
                                const wchar_t* altName, int& out) const {
    const SBackSaveInfo* back = FindBack(level);
    return back != nullptr && back->GetRender2D(name, altName, out);
}

bool SUserInfo::GetBackTopRender(const std::wstring& level, const wchar_t* name,
                                 const wchar_t* altName, int& out) const {
    const SBackSaveInfo* back = FindBack(level);
    return back != nullptr && back->GetTopRender(name, altName, out);
}

bool SUserInfo::GetBackAlwaysPick(const std::wstring& level, const wchar_t* name,
                                  const wchar_t* altName, int& out) const {
    const SBackSaveInfo* back = FindBack(level);
    return back != nullptr && back->GetAlwaysPick(name, altName, out);
}

// Belongs with SetBackInt and ClearBackInt: the three must forward to the same field of
// SBackSaveInfo, or a stored value would not be read back.
bool SUserInfo::GetBackInt(const std::wstring& level, const wchar_t* name, const wchar_t* altName,
                           int& out) const {
    const SBackSaveInfo* back = FindBack(level);
    return back != nullptr && back->GetInt(name, altName, out);
}

// The reference is to a float, so an int variable does not bind to it and a mix-up with GetBackInt
// fails to compile.
bool SUserInfo::GetBackFloat(const std::wstring& level, const wchar_t* name, const wchar_t* altName,
                             float& out) const {
    const SBackSaveInfo* back = FindBack(level);
    return back != nullptr && back->GetFloat(name, altName, out);
}

// The region must stay in the call below. Without it the line still compiles, but takes the
// three-argument overload of GetBackVisible and answers for the level itself.
bool SUserInfo::GetRegionVisible(const std::wstring& level, const std::wstring& region,
                                 const wchar_t* name, const wchar_t* altName, int& out) {
    SBackSaveInfo* back = FindBack(level);
    return back != nullptr && back->GetVisible(region, name, altName, out);
}

bool SUserInfo::GetRegionState(const std::wstring& level, const std::wstring& region,
                               const wchar_t* name, const wchar_t* altName, int& out) {
    SBackSaveInfo* back = FindBack(level);
    return back != nullptr && back->GetState(region, name, altName, out);
}

bool SUserInfo::GetRegionPosition(const std::wstring& level, const std::wstring& region,
                                  const wchar_t* name, const wchar_t* altName, qmxmath::Vec3& out) {
    SBackSaveInfo* back = FindBack(level);
    return back != nullptr && back->GetPosition(region, name, altName, out);
}

bool SUserInfo::GetRegionClickable(const std::wstring& level, const std::wstring& region,
                                   const wchar_t* name, const wchar_t* altName, int& out) {
    SBackSaveInfo* back = FindBack(level);
    return back != nullptr && back->GetClickable(region, name, altName, out);
}

// Reading adds no level, so objects of a scene that has nothing stored yet can be asked for
// without making BackSaveInfos grow.
bool SUserInfo::GetRegionUpdate(const std::wstring& level, const std::wstring& region,
                                const wchar_t* name, const wchar_t* altName, int& out) {
    SBackSaveInfo* back = FindBack(level);
    return back != nullptr && back->GetUpdate(region, name, altName, out);
}

bool SUserInfo::GetRegionRender2D(const std::wstring& level, const std::wstring& region,
                                  const wchar_t* name, const wchar_t* altName, int& out) {
    SBackSaveInfo* back = FindBack(level);
    return back != nullptr && back->GetRender2D(region, name, altName, out);
}

bool SUserInfo::GetRegionTopRender(const std::wstring& level, const std::wstring& region,
                                   const wchar_t* name, const wchar_t* altName, int& out) {
    SBackSaveInfo* back = FindBack(level);
    return back != nullptr && back->GetTopRender(region, name, altName, out);
}

bool SUserInfo::GetRegionAlwaysPick(const std::wstring& level, const std::wstring& region,
                                    const wchar_t* name, const wchar_t* altName, int& out) {
    SBackSaveInfo* back = FindBack(level);
    return back != nullptr && back->GetAlwaysPick(region, name, altName, out);
}

// A value is addressed by level, region and name together, so pass the same region here as to
// SetRegionInt.
bool SUserInfo::GetRegionInt(const std::wstring& level, const std::wstring& region,
                             const wchar_t* name, const wchar_t* altName, int& out) {
    SBackSaveInfo* back = FindBack(level);
    return back != nullptr && back->GetInt(region, name, altName, out);
}

// False covers an unknown level as well as a refusal by GetFloat, so it does not tell which part
// of the address was missing.
bool SUserInfo::GetRegionFloat(const std::wstring& level, const std::wstring& region,
                               const wchar_t* name, const wchar_t* altName, float& out) {
    SBackSaveInfo* back = FindBack(level);
    return back != nullptr && back->GetFloat(region, name, altName, out);
}

// Returns nothing, so a caller cannot tell a cleared value from one that was not there;
// GetBackVisible can be asked beforehand.
void SUserInfo::ClearBackVisible(const std::wstring& level, const wchar_t* name,
                                 const wchar_t* altName) {
    // FindOrCreateBack would be wrong here: it would add an empty level, and HasBack would turn
    // true from a mere clear.
    if (SBackSaveInfo* back = FindBack(level))
        back->ClearVisible(name, altName);
}

void SUserInfo::ClearBackState(const std::wstring& level, const wchar_t* name,
                               const wchar_t* altName) {
    if (SBackSaveInfo* back = FindBack(level))
        back->ClearState(name, altName);
}

void SUserInfo::ClearBackPosition(const std::wstring& level, const wchar_t* name,
                                  const wchar_t* altName) {
    if (SBackSaveInfo* back = FindBack(level))
        back->ClearPosition(name, altName);
}

void SUserInfo::ClearBackClickable(const std::wstring& level, const wchar_t* name,
                                   const wchar_t* altName) {
    if (SBackSaveInfo* back = FindBack(level))
        back->ClearClickable(name, altName);
}

// The level's entry stays in BackSaveInfos even if this was the last value in it, so HasBack still
// gives true.
void SUserInfo::ClearBackUpdate(const std::wstring& level, const wchar_t* name,
                                const wchar_t* altName) {
    if (SBackSaveInfo* back = FindBack(level))
        back->ClearUpdate(name, altName);
}

void SUserInfo::ClearBackRender2D(const std::wstring& level, const wchar_t* name,
                                  const wchar_t* altName) {
    if (SBackSaveInfo* back = FindBack(level))
        back->ClearRender2D(name, altName);
}

void SUserInfo::ClearBackTopRender(const std::wstring& level, const wchar_t* name,
                                   const wchar_t* altName) {
    if (SBackSaveInfo* back = FindBack(level))
        back->ClearTopRender(name, altName);
}

void SUserInfo::ClearBackAlwaysPick(const std::wstring& level, const wchar_t* name,
                                    const wchar_t* altName) {
    if (SBackSaveInfo* back = FindBack(level))
        back->ClearAlwaysPick(name, altName);
}

// Not the same as SetBackInt with 0, which hands on a value to store and adds the level when it is
// missing.
void SUserInfo::ClearBackInt(const std::wstring& level, const wchar_t* name,
                             const wchar_t* altName) {
    if (SBackSaveInfo* back = FindBack(level))
        back->ClearInt(name, altName);
}

void SUserInfo::ClearBackFloat(const std::wstring& level, const wchar_t* name,
                               const wchar_t* altName) {
    if (SBackSaveInfo* back = FindBack(level))
        back->ClearFloat(name, altName);
}

// Only the level is checked here; a region that does not exist is left for SBackSaveInfo to
// handle.
void SUserInfo::ClearRegionVisible(const std::wstring& level, const std::wstring& region,
                                   const wchar_t* name, const wchar_t* altName) {
    if (SBackSaveInfo* back = FindBack(level))
        back->ClearVisible(region, name, altName);
}

void SUserInfo::ClearRegionState(const std::wstring& level, const std::wstring& region,
                                 const wchar_t* name, const wchar_t* altName) {
    if (SBackSaveInfo* back = FindBack(level))
        back->ClearState(region, name, altName);
}

void SUserInfo::ClearRegionPosition(const std::wstring& level, const std::wstring& region,
                                    const wchar_t* name, const wchar_t* altName) {
    if (SBackSaveInfo* back = FindBack(level))
        back->ClearPosition(region, name, altName);
}

void SUserInfo::ClearRegionClickable(const std::wstring& level, const std::wstring& region,
                                     const wchar_t* name, const wchar_t* altName) {
    if (SBackSaveInfo* back = FindBack(level))
        back->ClearClickable(region, name, altName);
}

void SUserInfo::ClearRegionUpdate(const std::wstring& level, const std::wstring& region,
                                  const wchar_t* name, const wchar_t* altName) {
    if (SBackSaveInfo* back = FindBack(level))
        back->ClearUpdate(region, name, altName);
}

// Acts on one field of one object. RemoveRegion drops all that is saved for a region, and
// RemoveBack all that is saved for a level.
void SUserInfo::ClearRegionRender2D(const std::wstring& level, const std::wstring& region,
                                    const wchar_t* name, const wchar_t* altName) {
    if (SBackSaveInfo* back = FindBack(level))
        back->ClearRender2D(region, name, altName);
}

void SUserInfo::ClearRegionTopRender(const std::wstring& level, const std::wstring& region,
                                     const wchar_t* name, const wchar_t* altName) {
    if (SBackSaveInfo* back = FindBack(level))
        back->ClearTopRender(region, name, altName);
}

void SUserInfo::ClearRegionAlwaysPick(const std::wstring& level, const std::wstring& region,
                                      const wchar_t* name, const wchar_t* altName) {
    if (SBackSaveInfo* back = FindBack(level))
        back->ClearAlwaysPick(region, name, altName);
}

void SUserInfo::ClearRegionInt(const std::wstring& level, const std::wstring& region,
                               const wchar_t* name, const wchar_t* altName) {
    if (SBackSaveInfo* back = FindBack(level))
        back->ClearInt(region, name, altName);
}

// The pointer from FindBack is used at once and not stored, so a later RemoveBack cannot leave it
// dangling.
void SUserInfo::ClearRegionFloat(const std::wstring& level, const std::wstring& region,
                                 const wchar_t* name, const wchar_t* altName) {
    if (SBackSaveInfo* back = FindBack(level))
        back->ClearFloat(region, name, altName);
}

// Erasing by key does nothing for an unknown level. The regions live inside the level's entry and
// go with it, and pointers that FindBack gave to that entry are invalid afterwards.
void SUserInfo::RemoveBack(const std::wstring& level) {
    BackSaveInfos.erase(level);
}

// The level's entry and its own records stay, even when this was its last region.
void SUserInfo::RemoveRegion(const std::wstring& level, const std::wstring& region) {
    if (SBackSaveInfo* back = FindBack(level))
        back->RegionInfos.erase(region);
}

// The level is added before PutRecord runs, so its entry remains even when the result is false.
bool SUserInfo::PutBackRecord(const std::wstring& level, const SObjectSaveInfo& record) {
    return FindOrCreateBack(level).PutRecord(record);
}

// Here too the region argument selects the overload; left out, the record would go to the level
// itself.
bool SUserInfo::PutRegionRecord(const std::wstring& level, const std::wstring& region,
                                const SObjectSaveInfo& record) {
    return FindOrCreateBack(level).PutRecord(region, record);
}

// With BackSaveInfos empty, the first call for a level takes it from 0 entries to 1 and HasBack
// from false to true. A second call for that level reuses the entry.
bool SUserInfo::SetBackVisible(const std::wstring& level, const wchar_t* name,
                               const wchar_t* altName, int v) {
    return FindOrCreateBack(level).SetVisible(name, altName, v);
}

bool SUserInfo::SetBackState(const std::wstring& level, const wchar_t* name, const wchar_t* altName,
                             int v) {
    return FindOrCreateBack(level).SetState(name, altName, v);
}

bool SUserInfo::SetBackPosition(const std::wstring& level, const wchar_t* name,
                                const wchar_t* altName, const qmxmath::Vec3& v) {
    return FindOrCreateBack(level).SetPosition(name, altName, v);
}

// The value is passed on as given: nothing at this step limits it to 0 and 1.
bool SUserInfo::SetBackClickable(const std::wstring& level, const wchar_t* name,
                                 const wchar_t* altName, int v) {
    return FindOrCreateBack(level).SetClickable(name, altName, v);
}

bool SUserInfo::SetBackUpdate(const std::wstring& level, const wchar_t* name,
                              const wchar_t* altName, int v) {
    return FindOrCreateBack(level).SetUpdate(name, altName, v);
}

bool SUserInfo::SetBackRender2D(const std::wstring& level, const wchar_t* name,
                                const wchar_t* altName, int v) {
    return FindOrCreateBack(level).SetRender2D(name, altName, v);
}

bool SUserInfo::SetBackTopRender(const std::wstring& level, const wchar_t* name,
                                 const wchar_t* altName, int v) {
    return FindOrCreateBack(level).SetTopRender(name, altName, v);
}

bool SUserInfo::SetBackAlwaysPick(const std::wstring& level, const wchar_t* name,
                                  const wchar_t* altName, int v) {
    return FindOrCreateBack(level).SetAlwaysPick(name, altName, v);
}

// A misspelt level is not reported. It makes a new entry, and readers that use the right name do
// not see the value.
bool SUserInfo::SetBackInt(const std::wstring& level, const wchar_t* name, const wchar_t* altName,
                           int v) {
    return FindOrCreateBack(level).SetInt(name, altName, v);
}

// Large whole numbers belong in SetBackInt: an int argument converts to float silently, and
// 16777217 would arrive as 16777216.
bool SUserInfo::SetBackFloat(const std::wstring& level, const wchar_t* name, const wchar_t* altName,
                             float v) {
    return FindOrCreateBack(level).SetFloat(name, altName, v);
}

// Only the level is made at this step. The region goes on by name, and adding it is up to
// SBackSaveInfo, as FindOrCreateRegion is not used here.
bool SUserInfo::SetRegionVisible(const std::wstring& level, const std::wstring& region,
                                 const wchar_t* name, const wchar_t* altName, int v) {
    return FindOrCreateBack(level).SetVisible(region, name, altName, v);
}

bool SUserInfo::SetRegionState(const std::wstring& level, const std::wstring& region,
                               const wchar_t* name, const wchar_t* altName, int v) {
    return FindOrCreateBack(level).SetState(region, name, altName, v);
}

bool SUserInfo::SetRegionPosition(const std::wstring& level, const std::wstring& region,
                                  const wchar_t* name, const wchar_t* altName,
                                  const qmxmath::Vec3& v) {
    return FindOrCreateBack(level).SetPosition(region, name, altName, v);
}

bool SUserInfo::SetRegionClickable(const std::wstring& level, const std::wstring& region,
                                   const wchar_t* name, const wchar_t* altName, int v) {
    return FindOrCreateBack(level).SetClickable(region, name, altName, v);
}

// Swapping level and region has a lasting effect in a setter: it adds an entry under the region's
// name, which HasBack then reports.
bool SUserInfo::SetRegionUpdate(const std::wstring& level, const std::wstring& region,
                                const wchar_t* name, const wchar_t* altName, int v) {
    return FindOrCreateBack(level).SetUpdate(region, name, altName, v);
}

bool SUserInfo::SetRegionRender2D(const std::wstring& level, const std::wstring& region,
                                  const wchar_t* name, const wchar_t* altName, int v) {
    return FindOrCreateBack(level).SetRender2D(region, name, altName, v);
}

bool SUserInfo::SetRegionTopRender(const std::wstring& level, const std::wstring& region,
                                   const wchar_t* name, const wchar_t* altName, int v) {
    return FindOrCreateBack(level).SetTopRender(region, name, altName, v);
}

bool SUserInfo::SetRegionAlwaysPick(const std::wstring& level, const std::wstring& region,
                                    const wchar_t* name, const wchar_t* altName, int v) {
    return FindOrCreateBack(level).SetAlwaysPick(region, name, altName, v);
}

// False can come only from SetInt, since FindOrCreateBack has an entry to return for any level.
bool SUserInfo::SetRegionInt(const std::wstring& level, const std::wstring& region,
                             const wchar_t* name, const wchar_t* altName, int v) {
    return FindOrCreateBack(level).SetInt(region, name, altName, v);
}

bool SUserInfo::SetRegionFloat(const std::wstring& level, const std::wstring& region,
                               const wchar_t* name, const wchar_t* altName, float v) {
    return FindOrCreateBack(level).SetFloat(region, name, altName, v);
}

// Uses FindOrCreateBack, unlike RemoveRegion, so a removal asked of an unknown level leaves an
// entry for it. Ask HasBack first where that matters.
bool SUserInfo::RemoveBackRecord(const std::wstring& level, const wchar_t* name,
                                 const wchar_t* altName) {
    return FindOrCreateBack(level).RemoveRecord(name, altName);
}

// Takes one named record out of a region, where RemoveRegion erases the region with all its
// records.
bool SUserInfo::RemoveRegionRecord(const std::wstring& level, const std::wstring& region,
                                   const wchar_t* name, const wchar_t* altName) {
    return FindOrCreateBack(level).RemoveRecord(region, name, altName);
}

// When the key is missing, operator[] inserts a default-made SBackSaveInfo, so callers need no
// null check. The reference leads into BackSaveInfos and must not be used once the level is
// removed.
SBackSaveInfo& SUserInfo::FindOrCreateBack(const std::wstring& level) {
    return BackSaveInfos[level];
}

// Fills in whatever is missing on the way down: with neither level nor region stored, one call
// adds both; with the level there, only the region. What is already stored is kept. The reference
// ends with RemoveRegion or RemoveBack.
SBaseSaveInfo& SUserInfo::FindOrCreateRegion(const std::wstring& level,
                                             const std::wstring& region) {
    return FindOrCreateBack(level).RegionInfos[region];
}
