/*
 * Keeps saved object records in two places: OwnInfo, and RegionInfos with one list per region
 * name. Most methods come in pairs, where the form with a region first goes through Region to that
 * region's list and the other goes to OwnInfo; the list does the work and its result is returned
 * unchanged. Region creates a missing list, so region calls, reads included, can add an entry to
 * the map. Save and Load handle OwnInfo first and then the regions.
 */
#include "Player/SBackSaveInfo.h"

#include "Player/KeyedRecords.h"

SBaseSaveInfo& SBackSaveInfo::Region(const std::wstring& region) {
    // operator[] inserts a default list under an unknown name, so callers need no null check. The
    // reference points into the map and ends when Load clears it.
    return RegionInfos[region];
}

// Succeeds for unknown regions too, since Region makes the list; true therefore does not mean that
// anything was recorded there. list receives a pointer to the stored list, not a copy, and the
// caller must not delete it.
bool SBackSaveInfo::FindRegion(const std::wstring& region, SBaseSaveInfo*& list) {
    list = &Region(region);
    return true;
}

// Not const, because the lookup may insert the region. For a region not seen before, the question
// goes to the new, default-made list.
bool SBackSaveInfo::HasRecord(const std::wstring& region, const wchar_t* name,
                              const wchar_t* altName) {
    return Region(region).HasRecord(name, altName);
}
// OwnInfo exists from the start, so this form inserts nothing and can be const.
bool SBackSaveInfo::HasRecord(const wchar_t* name, const wchar_t* altName) const {
    return OwnInfo.HasRecord(name, altName);
}

// The record goes in whole, without a separate name pair as in the setters below. The first record
// put under a new region name also creates that region.
bool SBackSaveInfo::PutRecord(const std::wstring& region, const SObjectSaveInfo& record) {
    return Region(region).PutRecord(record);
}
bool SBackSaveInfo::PutRecord(const SObjectSaveInfo& record) {
    return OwnInfo.PutRecord(record);
}

// SetVisible(L"hall", L"door", nullptr, 0) looks up hall, adding it if needed, and passes L"door",
// nullptr and 0 on to its list. OwnInfo is not touched, even if it has a record named door.
bool SBackSaveInfo::SetVisible(const std::wstring& region, const wchar_t* name,
                               const wchar_t* altName, int v) {
    return Region(region).SetVisible(name, altName, v);
}
// Without a region the same name reaches OwnInfo, so door here and door in hall are two separate
// records.
bool SBackSaveInfo::SetVisible(const wchar_t* name, const wchar_t* altName, int v) {
    return OwnInfo.SetVisible(name, altName, v);
}

bool SBackSaveInfo::SetState(const std::wstring& region, const wchar_t* name,
                             const wchar_t* altName, int v) {
    return Region(region).SetState(name, altName, v);
}
bool SBackSaveInfo::SetState(const wchar_t* name, const wchar_t* altName, int v) {
    return OwnInfo.SetState(name, altName, v);
}

// v is handed on as it comes, with no check or clamp to 0 or 1 here; the same holds for the other
// int setters.
bool SBackSaveInfo::SetClickable(const std::wstring& region, const wchar_t* name,
                                 const wchar_t* altName, int v) {
    return Region(region).SetClickable(name, altName, v);
}
bool SBackSaveInfo::SetClickable(const wchar_t* name, const wchar_t* altName, int v) {
    return OwnInfo.SetClickable(name, altName, v);
}

bool SBackSaveInfo::SetUpdate(const std::wstring& region, const wchar_t* name,
                              const wchar_t* altName, int v) {
    return Region(region).SetUpdate(name, altName, v);
}
bool SBackSaveInfo::SetUpdate(const wchar_t* name, const wchar_t* altName, int v) {
    return OwnInfo.SetUpdate(name, altName, v);
}

bool SBackSaveInfo::SetRender2D(const std::wstring& region, const wchar_t* name,
                                const wchar_t* altName, int v) {
    return Region(region).SetRender2D(name, altName, v);
}
bool SBackSaveInfo::SetRender2D(const wchar_t* name, const wchar_t* altName, int v) {
    return OwnInfo.SetRender2D(name, altName, v);
}

bool SBackSaveInfo::SetTopRender(const std::wstring& region, const wchar_t* name,
                                 const wchar_t* altName, int v) {
    return Region(region).SetTopRender(name, altName, v);
}
bool SBackSaveInfo::SetTopRender(const wchar_t* name, const wchar_t* altName, int v) {
    return OwnInfo.SetTopRender(name, altName, v);
}

bool SBackSaveInfo::SetAlwaysPick(const std::wstring& region, const wchar_t* name,
                                  const wchar_t* altName, int v) {
    return Region(region).SetAlwaysPick(name, altName, v);
}
bool SBackSaveInfo::SetAlwaysPick(const wchar_t* name, const wchar_t* altName, int v) {
    return OwnInfo.SetAlwaysPick(name, altName, v);
}

// name and altName are not checked for null or empty at this level, so how a record is matched is
// decided by the list.
bool SBackSaveInfo::SetInt(const std::wstring& region, const wchar_t* name, const wchar_t* altName,
                           int v) {
    return Region(region).SetInt(name, altName, v);
}
bool SBackSaveInfo::SetInt(const wchar_t* name, const wchar_t* altName, int v) {
    return OwnInfo.SetInt(name, altName, v);
}

bool SBackSaveInfo::SetFloat(const std::wstring& region, const wchar_t* name,
                             const wchar_t* altName, float v) {
    return Region(region).SetFloat(name, altName, v);
}
bool SBackSaveInfo::SetFloat(const wchar_t* name, const wchar_t* altName, float v) {
    return OwnInfo.SetFloat(name, altName, v);
}

bool SBackSaveInfo::SetPosition(const std::wstring& region, const wchar_t* name,
                                const wchar_t* altName, const qmxmath::Vec3& v) {
    return Region(region).SetPosition(name, altName, v);
}
bool SBackSaveInfo::SetPosition(const wchar_t* name, const wchar_t* altName,
                                const qmxmath::Vec3& v) {
    return OwnInfo.SetPosition(name, altName, v);
}

// record is the sole argument the list gets, so whatever is needed to find the entry must be in it
// before the call.
bool SBackSaveInfo::GetRecord(const std::wstring& region, SObjectSaveInfo& record) {
    return Region(region).GetRecord(record);
}
bool SBackSaveInfo::GetRecord(SObjectSaveInfo& record) const {
    return OwnInfo.GetRecord(record);
}

// Test the returned bool before using out: this level neither sets out itself nor supplies a
// default when the list finds nothing.
bool SBackSaveInfo::GetVisible(const std::wstring& region, const wchar_t* name,
                               const wchar_t* altName, int& out) {
    return Region(region).GetVisible(name, altName, out);
}
bool SBackSaveInfo::GetVisible(const wchar_t* name, const wchar_t* altName, int& out) const {
    return OwnInfo.GetVisible(name, altName, out);
}

bool SBackSaveInfo::GetState(const std::wstring& region, const wchar_t* name,
                             const wchar_t* altName, int& out) {
    return Region(region).GetState(name, altName, out);
}
bool SBackSaveInfo::GetState(const wchar_t* name, const wchar_t* altName, int& out) const {
    return OwnInfo.GetState(name, altName, out);
}

bool SBackSaveInfo::GetClickable(const std::wstring& region, const wchar_t* name,
                                 const wchar_t* altName, int& out) {
    return Region(region).GetClickable(name, altName, out);
}
bool SBackSaveInfo::GetClickable(const wchar_t* name, const wchar_t* altName, int& out) const {
    return OwnInfo.GetClickable(name, altName, out);
}

bool SBackSaveInfo::GetUpdate(const std::wstring& region, const wchar_t* name,
                              const wchar_t* altName, int& out) {
    return Region(region).GetUpdate(name, altName, out);
}
bool SBackSaveInfo::GetUpdate(const wchar_t* name, const wchar_t* altName, int& out) const {
    return OwnInfo.GetUpdate(name, altName, out);
}

// Reading is enough to add the region: GetRender2D for an unknown hall leaves hall in RegionInfos,
// which Save later passes on with the rest.
bool SBackSaveInfo::GetRender2D(const std::wstring& region, const wchar_t* name,
                                const wchar_t* altName, int& out) {
    return Region(region).GetRender2D(name, altName, out);
}
bool SBackSaveInfo::GetRender2D(const wchar_t* name, const wchar_t* altName, int& out) const {
    return OwnInfo.GetRender2D(name, altName, out);
}

bool SBackSaveInfo::GetTopRender(const std::wstring& region, const wchar_t* name,
                                 const wchar_t* altName, int& out) {
    return Region(region).GetTopRender(name, altName, out);
}
bool SBackSaveInfo::GetTopRender(const wchar_t* name, const wchar_t* altName, int& out) const {
    return OwnInfo.GetTopRender(name, altName, out);
}

// There is no fallback between the two places: a miss in the region is returned as it is, and
// OwnInfo is not asked.
bool SBackSaveInfo::GetAlwaysPick(const std::wstring& region, const wchar_t* name,
                                  const wchar_t* altName, int& out) {
    return Region(region).GetAlwaysPick(name, altName, out);
}
bool SBackSaveInfo::GetAlwaysPick(const wchar_t* name, const wchar_t* altName, int& out) const {
    return OwnInfo.GetAlwaysPick(name, altName, out);
}

bool SBackSaveInfo::GetInt(const std::wstring& region, const wchar_t* name, const wchar_t* altName,
                           int& out) {
    return Region(region).GetInt(name, altName, out);
}
bool SBackSaveInfo::GetInt(const wchar_t* name, const wchar_t* altName, int& out) const {
    return OwnInfo.GetInt(name, altName, out);
}

// This form cannot be const like the one below, because Region may insert; a const version would
// need a find that handles the missing region.
bool SBackSaveInfo::GetFloat(const std::wstring& region, const wchar_t* name,
                             const wchar_t* altName, float& out) {
    return Region(region).GetFloat(name, altName, out);
}
bool SBackSaveInfo::GetFloat(const wchar_t* name, const wchar_t* altName, float& out) const {
    return OwnInfo.GetFloat(name, altName, out);
}

bool SBackSaveInfo::GetPosition(const std::wstring& region, const wchar_t* name,
                                const wchar_t* altName, qmxmath::Vec3& out) {
    return Region(region).GetPosition(name, altName, out);
}
bool SBackSaveInfo::GetPosition(const wchar_t* name, const wchar_t* altName,
                                qmxmath::Vec3& out) const {
    return OwnInfo.GetPosition(name, altName, out);
}

// Works on the region's list; the list itself stays in RegionInfos even if its last record goes.
bool SBackSaveInfo::RemoveRecord(const std::wstring& region, const wchar_t* name,
                                 const wchar_t* altName) {
    return Region(region).RemoveRecord(name, altName);
}
bool SBackSaveInfo::RemoveRecord(const wchar_t* name, const wchar_t* altName) {
    return OwnInfo.RemoveRecord(name, altName);
}

// The Clear methods return nothing, so a caller who must know whether a record was there has to
// ask HasRecord first.
void SBackSaveInfo::ClearVisible(const std::wstring& region, const wchar_t* name,
                                 const wchar_t* altName) {
    Region(region).ClearVisible(name, altName);
}
void SBackSaveInfo::ClearVisible(const wchar_t* name, const wchar_t* altName) {
    OwnInfo.ClearVisible(name, altName);
}

void SBackSaveInfo::ClearClickable(const std::wstring& region, const wchar_t* name,
                                   const wchar_t* altName) {
    Region(region).ClearClickable(name, altName);
}
void SBackSaveInfo::ClearClickable(const wchar_t* name, const wchar_t* altName) {
    OwnInfo.ClearClickable(name, altName);
}

void SBackSaveInfo::ClearUpdate(const std::wstring& region, const wchar_t* name,
                                const wchar_t* altName) {
    Region(region).ClearUpdate(name, altName);
}
void SBackSaveInfo::ClearUpdate(const wchar_t* name, const wchar_t* altName) {
    OwnInfo.ClearUpdate(name, altName);
}

void SBackSaveInfo::ClearRender2D(const std::wstring& region, const wchar_t* name,
                                  const wchar_t* altName) {
    Region(region).ClearRender2D(name, altName);
}
void SBackSaveInfo::ClearRender2D(const wchar_t* name, const wchar_t* altName) {
    OwnInfo.ClearRender2D(name, altName);
}

// Each Clear method forwards to the list method of the same name, so a new attribute needs its
// setter, getter and clear in both forms here as well as in the list.
void SBackSaveInfo::ClearTopRender(const std::wstring& region, const wchar_t* name,
                                   const wchar_t* altName) {
    Region(region).ClearTopRender(name, altName);
}
void SBackSaveInfo::ClearTopRender(const wchar_t* name, const wchar_t* altName) {
    OwnInfo.ClearTopRender(name, altName);
}

void SBackSaveInfo::ClearAlwaysPick(const std::wstring& region, const wchar_t* name,
                                    const wchar_t* altName) {
    Region(region).ClearAlwaysPick(name, altName);
}
void SBackSaveInfo::ClearAlwaysPick(const wchar_t* name, const wchar_t* altName) {
    OwnInfo.ClearAlwaysPick(name, altName);
}

void SBackSaveInfo::ClearState(const std::wstring& region, const wchar_t* name,
                               const wchar_t* altName) {
    Region(region).ClearState(name, altName);
}
void SBackSaveInfo::ClearState(const wchar_t* name, const wchar_t* altName) {
    OwnInfo.ClearState(name, altName);
}

void SBackSaveInfo::ClearPosition(const std::wstring& region, const wchar_t* name,
                                  const wchar_t* altName) {
    Region(region).ClearPosition(name, altName);
}
void SBackSaveInfo::ClearPosition(const wchar_t* name, const wchar_t* altName) {
    OwnInfo.ClearPosition(name, altName);
}

// For a region not seen before, the call still creates its list before passing the clear on.
void SBackSaveInfo::ClearInt(const std::wstring& region, const wchar_t* name,
                             const wchar_t* altName) {
    Region(region).ClearInt(name, altName);
}
void SBackSaveInfo::ClearInt(const wchar_t* name, const wchar_t* altName) {
    OwnInfo.ClearInt(name, altName);
}

void SBackSaveInfo::ClearFloat(const std::wstring& region, const wchar_t* name,
                               const wchar_t* altName) {
    Region(region).ClearFloat(name, altName);
}
void SBackSaveInfo::ClearFloat(const wchar_t* name, const wchar_t* altName) {
    OwnInfo.ClearFloat(name, altName);
}

bool SBackSaveInfo::Save(qmxcore::CBinaryWriter& out) const {
    if (!OwnInfo.Save(out))
        return false;
    // Region names use kShortFieldBytes, a width that Load has to share; the action stores use
    // kNameFieldBytes for theirs. Lists that a mere lookup created are still in the map and are
    // passed along.
    return SaveKeyedRecords(
        out, RegionInfos, kShortFieldBytes,
        [](qmxcore::CBinaryWriter& w, const SBaseSaveInfo& list) { return list.Save(w); });
}

bool SBackSaveInfo::Load(qmxcore::CBinaryReader& in) {
    // Emptied before anything is read, so a failure in OwnInfo leaves no old regions behind. It
    // also ends the pointers handed out by FindRegion.
    RegionInfos.clear();
    if (!OwnInfo.Load(in))
        return false;
    return LoadKeyedRecords(
        in, RegionInfos, kShortFieldBytes,
        [](qmxcore::CBinaryReader& r, SBaseSaveInfo& list) { return list.Load(r); });
}
