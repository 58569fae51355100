// The save bridge: every change of a scene object that must outlive the scene goes into
// CurrentUser at once. A scene without a parent is saved under its own name; a close-up
// region inside its parent level's entry, under its own name there. An object is saved
// under its NameModel with its TriangleModel as the other name it answers to.
#include <type_traits>

#include "Levels/BaseBack.h"
#include "Player/SUserInfo.h"
#include "qmxgame/BaseGeometryObject.h"
#include "qmxgame/TriangleObject3D.h"

namespace {

// The profile accessor of the scene's form (level or region) for the record at index;
// false (or nothing) when the index names no record.
template <class BackCall, class RegionCall, class... Args>
auto CallAccessor(const CBaseBack& back, int index, BackCall backCall, RegionCall regionCall,
                  Args&&... args) {
    using TResult = decltype((CurrentUser.*backCall)(std::wstring(), nullptr, nullptr, args...));
    // The bounds are checked here, so the per-index methods below can pass on an unchecked index.
    // A bad one yields a default result, false for the bool accessors, and leaves the caller's out
    // argument untouched; a void accessor simply returns.
    const std::vector<SRenderObject>& records = back.GetRenderObjects();
    if (index < 0 || index >= static_cast<int>(records.size())) {
        if constexpr (std::is_void_v<TResult>)
            return;
        else
            return TResult{};
    }
    // The record is identified to the profile by its names alone, never by its index. Reordering
    // records therefore keeps old saves valid, while renaming a model cuts it off from its saved
    // data, and two records with the same pair of names are addressed identically.
    const SRenderObject& record = records[index];
    const wchar_t* name = record.NameModel.c_str();
    const wchar_t* altName = record.TriangleModel.c_str();
    // The region accessor takes the parent's name ahead of the scene's own; the remaining
    // arguments are the same. Both calls must return the same type, since the return type is
    // deduced from both. Forwarding keeps an out argument a reference, so getters write straight
    // into the caller's variable.
    if (back.GetParent() != nullptr)
        return (CurrentUser.*regionCall)(back.GetParent()->GetName(), back.GetName(), name, altName,
                                         std::forward<Args>(args)...);
    return (CurrentUser.*backCall)(back.GetName(), name, altName, std::forward<Args>(args)...);
}

}  // namespace

// Gives the level key for the region calls, where it is paired with GetName() as the region key.
// For a scene without a parent both names are the same.
const std::wstring& CBaseBack::SaveLevelName() const {
    return mParent != nullptr ? mParent->GetName() : GetName();
}

// Returns an address inside CurrentUser, never null, which the caller must not free. It goes
// through the FindOrCreate calls, so use HasSaveInfo when the question is only whether an entry
// exists.
SBaseSaveInfo* CBaseBack::GetSaveInfo() {
    if (IsRegionScene())
        return &CurrentUser.FindOrCreateRegion(SaveLevelName(), GetName());
    return &CurrentUser.FindOrCreateBack(GetName()).OwnInfo;
}

// Asks about the scene's entry as a whole; HasSavedObject asks about a single record within it.
bool CBaseBack::HasSaveInfo() {
    if (IsRegionScene())
        return CurrentUser.HasRegion(SaveLevelName(), GetName());
    return CurrentUser.HasBack(GetName());
}

// The by-name methods all follow this pattern: resolve the name to an index, then hand over to the
// per-index method. A negative index stops before the profile is touched, so false can mean either
// an unknown name or no saved record.
bool CBaseBack::HasSavedObjectByName(const std::wstring& name) {
    const int index = ResolveObjectIndex(name);
    return index >= 0 && HasSavedObject(index);
}

bool CBaseBack::HasSavedObject(int index) {
    return CallAccessor(*this, index, &SUserInfo::BackHasRecord, &SUserInfo::RegionHasRecord);
}

// Takes a complete record and needs no live scene object, since no index or model name is looked
// up. The branch on IsRegionScene() has to agree with the parent test in CallAccessor, or whole
// records and single fields would land in different entries.
bool CBaseBack::PutSavedObject(const SObjectSaveInfo& record) {
    if (IsRegionScene())
        return CurrentUser.PutRegionRecord(SaveLevelName(), GetName(), record);
    return CurrentUser.PutBackRecord(GetName(), record);
}

// Writes only the profile; the record's own Visible is not changed here, so a caller that wants
// both must set both.
bool CBaseBack::SaveVisibleByName(const std::wstring& name, int v) {
    const int index = ResolveObjectIndex(name);
    return index >= 0 && SaveVisible(index, v);
}

// Each per-index setter names a pair of accessors, level first and region second. The two must
// concern the same field, because the compiler accepts any pair with matching signatures.
bool CBaseBack::SaveVisible(int index, int v) {
    return CallAccessor(*this, index, &SUserInfo::SetBackVisible, &SUserInfo::SetRegionVisible, v);
}

bool CBaseBack::SaveStateByName(const std::wstring& name, int v) {
    const int index = ResolveObjectIndex(name);
    return index >= 0 && SaveState(index, v);
}

// The value goes to the profile as given, with no range check on this side.
bool CBaseBack::SaveState(int index, int v) {
    return CallAccessor(*this, index, &SUserInfo::SetBackState, &SUserInfo::SetRegionState, v);
}

bool CBaseBack::SavePositionByName(const std::wstring& name) {
    const int index = ResolveObjectIndex(name);
    return index >= 0 && SavePosition(index);
}

// Stores a position chosen by the caller, whereas SavePositionByName reads the one the object has
// now.
bool CBaseBack::SavePositionValueByName(const std::wstring& name, const qmxmath::Vec3& v) {
    const int index = ResolveObjectIndex(name);
    return index >= 0 && SavePositionValue(index, v);
}

// Takes the current position from the record and passes it to SavePositionValue. It needs its own
// index check because it reads the record before CallAccessor could reject the index.
bool CBaseBack::SavePosition(int index) {
    if (!IsValidIndex(index))
        return false;
    const SRenderObject& record = mRenderObjects[index];
    qmxmath::Vec3 position;
    if (record.Object != nullptr) {
        // Object has priority: TMesh is consulted only when the record has no Object at all. The
        // cast is needed because the position is read through CBaseGeometryObject.
        const auto* geometry = dynamic_cast<const qmxgame::CBaseGeometryObject*>(record.Object);
        if (geometry != nullptr)
            position = geometry->GetPosition3D();
    } else if (record.TMesh != nullptr) {
        position = record.TMesh->GetPosition3D();
    }
    return SavePositionValue(index, position);
}

// Saves v without moving the object, so it can record a place the object has not reached yet.
bool CBaseBack::SavePositionValue(int index, const qmxmath::Vec3& v) {
    return CallAccessor(*this, index, &SUserInfo::SetBackPosition, &SUserInfo::SetRegionPosition,
                        v);
}

bool CBaseBack::SaveClickableByName(const std::wstring& name, int v) {
    const int index = ResolveObjectIndex(name);
    return index >= 0 && SaveClickable(index, v);
}

bool CBaseBack::SaveClickable(int index, int v) {
    return CallAccessor(*this, index, &SUserInfo::SetBackClickable, &SUserInfo::SetRegionClickable,
                        v);
}

bool CBaseBack::SaveUpdateByName(const std::wstring& name, int v) {
    const int index = ResolveObjectIndex(name);
    return index >= 0 && SaveUpdate(index, v);
}

// Only the saved flag changes; the record in mRenderObjects is not touched.
bool CBaseBack::SaveUpdate(int index, int v) {
    return CallAccessor(*this, index, &SUserInfo::SetBackUpdate, &SUserInfo::SetRegionUpdate, v);
}

bool CBaseBack::SaveRender2DByName(const std::wstring& name, int v) {
    const int index = ResolveObjectIndex(name);
    return index >= 0 && SaveRender2D(index, v);
}

bool CBaseBack::SaveRender2D(int index, int v) {
    return CallAccessor(*this, index, &SUserInfo::SetBackRender2D, &SUserInfo::SetRegionRender2D,
                        v);
}

bool CBaseBack::SaveTopRenderByName(const std::wstring& name, int v) {
    const int index = ResolveObjectIndex(name);
    return index >= 0 && SaveTopRender(index, v);
}

// Stores the flag without altering RenderKind, which is what picks the drawing pass in
// RenderObjectFiltered.
bool CBaseBack::SaveTopRender(int index, int v) {
    return CallAccessor(*this, index, &SUserInfo::SetBackTopRender, &SUserInfo::SetRegionTopRender,
                        v);
}

bool CBaseBack::SaveAlwaysPickByName(const std::wstring& name, int v) {
    const int index = ResolveObjectIndex(name);
    return index >= 0 && SaveAlwaysPick(index, v);
}

bool CBaseBack::SaveAlwaysPick(int index, int v) {
    return CallAccessor(*this, index, &SUserInfo::SetBackAlwaysPick,
                        &SUserInfo::SetRegionAlwaysPick, v);
}

bool CBaseBack::SaveIntByName(const std::wstring& name, int v) {
    const int index = ResolveObjectIndex(name);
    return index >= 0 && SaveInt(index, v);
}

// Stores one integer for the record, separate from the State value, which has its own accessors.
bool CBaseBack::SaveInt(int index, int v) {
    return CallAccessor(*this, index, &SUserInfo::SetBackInt, &SUserInfo::SetRegionInt, v);
}

bool CBaseBack::SaveFloatByName(const std::wstring& name, float v) {
    const int index = ResolveObjectIndex(name);
    return index >= 0 && SaveFloat(index, v);
}

// The float counterpart of SaveInt, with accessors of its own, so neither value passes through the
// other's type.
bool CBaseBack::SaveFloat(int index, float v) {
    return CallAccessor(*this, index, &SUserInfo::SetBackFloat, &SUserInfo::SetRegionFloat, v);
}

// No index is given, so whatever tells the profile which object is meant has to be in record
// before the call. The same reference also carries the result back.
bool CBaseBack::GetSavedObject(SObjectSaveInfo& record) {
    if (IsRegionScene())
        return CurrentUser.GetRegionRecord(SaveLevelName(), GetName(), record);
    return CurrentUser.GetBackRecord(GetName(), record);
}

// If the name does not resolve, out is left as it was, so initialise it beforehand or test the
// result before using it.
bool CBaseBack::GetSavedVisibleByName(const std::wstring& name, int& out) {
    const int index = ResolveObjectIndex(name);
    return index >= 0 && GetSavedVisible(index, out);
}

// Reads the saved value, not the record's current Visible; the two can differ until the caller
// applies one to the other.
bool CBaseBack::GetSavedVisible(int index, int& out) {
    return CallAccessor(*this, index, &SUserInfo::GetBackVisible, &SUserInfo::GetRegionVisible,
                        out);
}

bool CBaseBack::GetSavedStateByName(const std::wstring& name, int& out) {
    const int index = ResolveObjectIndex(name);
    return index >= 0 && GetSavedState(index, out);
}

// out is passed on by reference through CallAccessor, so no copy back is needed here.
bool CBaseBack::GetSavedState(int index, int& out) {
    return CallAccessor(*this, index, &SUserInfo::GetBackState, &SUserInfo::GetRegionState, out);
}

bool CBaseBack::GetSavedPositionByName(const std::wstring& name, qmxmath::Vec3& out) {
    const int index = ResolveObjectIndex(name);
    return index >= 0 && GetSavedPosition(index, out);
}

// Only fetches the position; placing the object there is left to the caller.
bool CBaseBack::GetSavedPosition(int index, qmxmath::Vec3& out) {
    return CallAccessor(*this, index, &SUserInfo::GetBackPosition, &SUserInfo::GetRegionPosition,
                        out);
}

bool CBaseBack::GetSavedClickableByName(const std::wstring& name, int& out) {
    const int index = ResolveObjectIndex(name);
    return index >= 0 && GetSavedClickable(index, out);
}

bool CBaseBack::GetSavedClickable(int index, int& out) {
    return CallAccessor(*this, index, &SUserInfo::GetBackClickable, &SUserInfo::GetRegionClickable,
                        out);
}

bool CBaseBack::GetSavedUpdateByName(const std::wstring& name, int& out) {
    const int index = ResolveObjectIndex(name);
    return index >= 0 && GetSavedUpdate(index, out);
}

bool CBaseBack::GetSavedUpdate(int index, int& out) {
    return CallAccessor(*this, index, &SUserInfo::GetBackUpdate, &SUserInfo::GetRegionUpdate, out);
}

bool CBaseBack::GetSavedRender2DByName(const std::wstring& name, int& out) {
    const int index = ResolveObjectIndex(name);
    return index >= 0 && GetSavedRender2D(index, out);
}

bool CBaseBack::GetSavedRender2D(int index, int& out) {
    return CallAccessor(*this, index, &SUserInfo::GetBackRender2D, &SUserInfo::GetRegionRender2D,
                        out);
}

bool CBaseBack::GetSavedTopRenderByName(const std::wstring& name, int& out) {
    const int index = ResolveObjectIndex(name);
    return index >= 0 && GetSavedTopRender(index, out);
}

// Like the other getters it changes nothing in the scene, so a restored flag takes effect only
// once the caller applies it.
bool CBaseBack::GetSavedTopRender(int index, int& out) {
    return CallAccessor(*this, index, &SUserInfo::GetBackTopRender, &SUserInfo::GetRegionTopRender,
                        out);
}

bool CBaseBack::GetSavedAlwaysPickByName(const std::wstring& name, int& out) {
    const int index = ResolveObjectIndex(name);
    return index >= 0 && GetSavedAlwaysPick(index, out);
}

bool CBaseBack::GetSavedAlwaysPick(int index, int& out) {
    return CallAccessor(*this, index, &SUserInfo::GetBackAlwaysPick,
                        &SUserInfo::GetRegionAlwaysPick, out);
}

bool CBaseBack::GetSavedIntByName(const std::wstring& name, int& out) {
    const int index = ResolveObjectIndex(name);
    return index >= 0 && GetSavedInt(index, out);
}

// The result says whether the read succeeded, and the value comes back in out, so a saved zero can
// be told from a failed read.
bool CBaseBack::GetSavedInt(int index, int& out) {
    return CallAccessor(*this, index, &SUserInfo::GetBackInt, &SUserInfo::GetRegionInt, out);
}

bool CBaseBack::GetSavedFloatByName(const std::wstring& name, float& out) {
    const int index = ResolveObjectIndex(name);
    return index >= 0 && GetSavedFloat(index, out);
}

// Must be paired with SaveFloat; a value stored through SaveInt goes to a different accessor.
bool CBaseBack::GetSavedFloat(int index, float& out) {
    return CallAccessor(*this, index, &SUserInfo::GetBackFloat, &SUserInfo::GetRegionFloat, out);
}

bool CBaseBack::RemoveSavedObjectByName(const std::wstring& name) {
    const int index = ResolveObjectIndex(name);
    return index >= 0 && RemoveSavedObject(index);
}

// Addresses the object's whole record, where the ClearSaved methods below each address one field
// of it.
bool CBaseBack::RemoveSavedObject(int index) {
    return CallAccessor(*this, index, &SUserInfo::RemoveBackRecord, &SUserInfo::RemoveRegionRecord);
}

// Works on the scene's entry rather than on one object, so no index or name is resolved. For a
// region both keys are passed, which limits the removal to that region within its level.
void CBaseBack::RemoveSaveInfo() {
    if (IsRegionScene())
        CurrentUser.RemoveRegion(SaveLevelName(), GetName());
    else
        CurrentUser.RemoveBack(GetName());
}

// Unlike the savers and getters, the clearing methods report nothing: an unresolved name is
// skipped silently and the caller cannot tell.
void CBaseBack::ClearSavedVisibleByName(const std::wstring& name) {
    const int index = ResolveObjectIndex(name);
    if (index >= 0)
        ClearSavedVisible(index);
}

// Clears the saved value and leaves the live record as it is, so the scene looks the same until
// something reloads it.
void CBaseBack::ClearSavedVisible(int index) {
    CallAccessor(*this, index, &SUserInfo::ClearBackVisible, &SUserInfo::ClearRegionVisible);
}

void CBaseBack::ClearSavedStateByName(const std::wstring& name) {
    const int index = ResolveObjectIndex(name);
    if (index >= 0)
        ClearSavedState(index);
}

// A bad index is dropped inside CallAccessor, so this is harmless to call for a record that does
// not exist.
void CBaseBack::ClearSavedState(int index) {
    CallAccessor(*this, index, &SUserInfo::ClearBackState, &SUserInfo::ClearRegionState);
}

void CBaseBack::ClearSavedPositionByName(const std::wstring& name) {
    const int index = ResolveObjectIndex(name);
    if (index >= 0)
        ClearSavedPosition(index);
}

// The object stays where it is; only the profile call is made.
void CBaseBack::ClearSavedPosition(int index) {
    CallAccessor(*this, index, &SUserInfo::ClearBackPosition, &SUserInfo::ClearRegionPosition);
}

void CBaseBack::ClearSavedClickableByName(const std::wstring& name) {
    const int index = ResolveObjectIndex(name);
    if (index >= 0)
        ClearSavedClickable(index);
}

void CBaseBack::ClearSavedClickable(int index) {
    CallAccessor(*this, index, &SUserInfo::ClearBackClickable, &SUserInfo::ClearRegionClickable);
}

void CBaseBack::ClearSavedUpdateByName(const std::wstring& name) {
    const int index = ResolveObjectIndex(name);
    if (index >= 0)
        ClearSavedUpdate(index);
}

void CBaseBack::ClearSavedUpdate(int index) {
    CallAccessor(*this, index, &SUserInfo::ClearBackUpdate, &SUserInfo::ClearRegionUpdate);
}

void CBaseBack::ClearSavedRender2DByName(const std::wstring& name) {
    const int index = ResolveObjectIndex(name);
    if (index >= 0)
        ClearSavedRender2D(index);
}

// Clearing differs from saving 0: it goes through an accessor of its own instead of storing a
// value.
void CBaseBack::ClearSavedRender2D(int index) {
    CallAccessor(*this, index, &SUserInfo::ClearBackRender2D, &SUserInfo::ClearRegionRender2D);
}

void CBaseBack::ClearSavedTopRenderByName(const std::wstring& name) {
    const int index = ResolveObjectIndex(name);
    if (index >= 0)
        ClearSavedTopRender(index);
}

void CBaseBack::ClearSavedTopRender(int index) {
    CallAccessor(*this, index, &SUserInfo::ClearBackTopRender, &SUserInfo::ClearRegionTopRender);
}

void CBaseBack::ClearSavedAlwaysPickByName(const std::wstring& name) {
    const int index = ResolveObjectIndex(name);
    if (index >= 0)
        ClearSavedAlwaysPick(index);
}

void CBaseBack::ClearSavedAlwaysPick(int index) {
    CallAccessor(*this, index, &SUserInfo::ClearBackAlwaysPick, &SUserInfo::ClearRegionAlwaysPick);
}

void CBaseBack::ClearSavedIntByName(const std::wstring& name) {
    const int index = ResolveObjectIndex(name);
    if (index >= 0)
        ClearSavedInt(index);
}

// Concerns the integer alone; the float has its own call below, so resetting both takes two calls.
void CBaseBack::ClearSavedInt(int index) {
    CallAccessor(*this, index, &SUserInfo::ClearBackInt, &SUserInfo::ClearRegionInt);
}

void CBaseBack::ClearSavedFloatByName(const std::wstring& name) {
    const int index = ResolveObjectIndex(name);
    if (index >= 0)
        ClearSavedFloat(index);
}

// When another saved field is added, it needs the same set as this one: save, get and clear, each
// by name and by index, with a level and a region accessor behind them.
void CBaseBack::ClearSavedFloat(int index) {
    CallAccessor(*this, index, &SUserInfo::ClearBackFloat, &SUserInfo::ClearRegionFloat);
}

// Has the same effect as RemoveSaveInfo. The argument is ignored, so every value passed gives the
// same result.
void CBaseBack::ClearSaveInfo(int /*param*/) {
    // A region's records live in its parent's entry: a region forgets only its own there.
    if (IsRegionScene())
        CurrentUser.RemoveRegion(SaveLevelName(), GetName());
    else
        CurrentUser.RemoveBack(GetName());
}
