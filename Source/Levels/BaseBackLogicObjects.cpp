// Logic objects: the simple and complex interaction objects of a scene, opened and deleted
// by the episode, and laid over the records again from the game-state store on entry.
#include <algorithm>
#include <vector>

#include "Interface/GamePanel.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Player/SUserInfo.h"
#include "qmxcore/Format.h"
#include "qmxcore/WideText.h"
#include "qmxgame/BaseGeometryObject.h"
#include "qmxgame/TriangleObject3D.h"

// Keeps three places in step for each interaction object: the maps from prefix to named objects,
// the scene's render records, and the saved state in CurrentUser. A simple object owns one record,
// while a complex one owns a list of pieces and a second list, activePieces, holding those now in
// play. Opening puts a record in State 1, deleting in State 3 and closing in State 0, and each
// change is also written to the store. The restore pass treats the store as the authority,
// rebuilding activePieces from it and closing records it does not hold open.
int HogListSize = 8;

namespace {

// Keywords are copied into a buffer of 100 characters where the scene reads them.
constexpr size_t kKeywordChars = 99;

// The match is by content and exact in case, unlike the camera keyword below, which is accepted in
// either case.
bool IsAnyOf(const std::wstring& prefix, std::initializer_list<const wchar_t*> names) {
    return std::any_of(names.begin(), names.end(),
                       [&](const wchar_t* name) { return prefix == name; });
}

bool IsCameraKeyword(const std::wstring& keyword) {
    return qmxcore::EqualNoCase(keyword, L"camera");
}

// The logic object of that prefix and name (both exact) in a simple or complex map.
template <class TMap, class TObject>
bool FindByPrefixAndName(TMap& map, const std::wstring& prefix, const std::wstring& name,
                         typename TMap::iterator& entry, TObject*& object) {
    // The lookup uses find rather than operator[], so asking for an unknown prefix does not add an
    // empty list to the map.
    entry = map.find(prefix);
    if (entry == map.end())
        return false;
    for (TObject& candidate : entry->second) {
        if (candidate.Name == name) {
            // The caller gets a pointer into the map's own vector, so writes reach the stored
            // object. It goes stale once that vector grows or loses elements. If two objects share
            // a name, the first one in the list wins.
            object = &candidate;
            return true;
        }
    }
    return false;
}

}  // namespace

// --- lookups ---

bool CBaseBack::FindSimpleObject(const std::wstring& prefix, const std::wstring& name,
                                 TSimpleLogicMap::iterator& entry, SLogicObject*& object) {
    return FindByPrefixAndName(mSimpleLogic, prefix, name, entry, object);
}

bool CBaseBack::FindComplexObject(const std::wstring& prefix, const std::wstring& name,
                                  TComplexLogicMap::iterator& entry, SLogicComplexObject*& object) {
    return FindByPrefixAndName(mComplexLogic, prefix, name, entry, object);
}

// Reverse lookup from a render record to its object, walking every prefix in turn. The entry is
// handed back too because its key is the only place here where the object's prefix can be read.
bool CBaseBack::FindSimpleObjectAt(int index, TSimpleLogicMap::iterator& entry,
                                   SLogicObject*& object) {
    for (auto it = mSimpleLogic.begin(); it != mSimpleLogic.end(); ++it) {
        for (SLogicObject& candidate : it->second) {
            if (candidate.ind == index) {
                entry = it;
                object = &candidate;
                return true;
            }
        }
    }
    return false;
}

// Searches activePieces only, so a piece that belongs to an object but is not in play is not
// found. After DeleteComplexObject has emptied that list, the object's indices no longer match
// here.
bool CBaseBack::FindComplexPieceAt(int index, TComplexLogicMap::iterator& entry,
                                   SLogicComplexObject*& object, SLogicKusok*& piece) {
    for (auto it = mComplexLogic.begin(); it != mComplexLogic.end(); ++it) {
        for (SLogicComplexObject& candidate : it->second) {
            for (SLogicKusok& kusok : candidate.activePieces) {
                if (kusok.ind == index) {
                    entry = it;
                    object = &candidate;
                    piece = &kusok;
                    return true;
                }
            }
        }
    }
    return false;
}

bool CBaseBack::HasSimpleObject(const std::wstring& prefix, const std::wstring& name) {
    TSimpleLogicMap::iterator entry;
    SLogicObject* object = nullptr;
    return FindSimpleObject(prefix, name, entry, object);
}

bool CBaseBack::HasComplexObject(const std::wstring& prefix, const std::wstring& name) {
    TComplexLogicMap::iterator entry;
    SLogicComplexObject* object = nullptr;
    return FindComplexObject(prefix, name, entry, object);
}

bool CBaseBack::HasSimpleObjectAt(int index) {
    TSimpleLogicMap::iterator entry;
    SLogicObject* object = nullptr;
    return FindSimpleObjectAt(index, entry, object);
}

bool CBaseBack::HasComplexPieceAt(int index) {
    TComplexLogicMap::iterator entry;
    SLogicComplexObject* object = nullptr;
    SLogicKusok* piece = nullptr;
    return FindComplexPieceAt(index, entry, object, piece);
}

// The index serves only to get the piece's number; the store then answers for the prefix and name
// as passed in. A piece that is not in play gives false without asking the store.
bool CBaseBack::IsLastComplexPiece(const std::wstring& prefix, const std::wstring& name,
                                   int index) {
    TComplexLogicMap::iterator entry;
    SLogicComplexObject* object = nullptr;
    SLogicKusok* piece = nullptr;
    if (!FindComplexPieceAt(index, entry, object, piece))
        return false;
    return CurrentUser.LogicSaveInfo.IsLastKusok(prefix, name, piece->num);
}

bool CBaseBack::HasActiveComplexPiece(const std::wstring& prefix, const std::wstring& name) {
    TComplexLogicMap::iterator entry;
    SLogicComplexObject* object = nullptr;
    if (!FindComplexObject(prefix, name, entry, object))
        return false;
    return std::any_of(object->activePieces.begin(), object->activePieces.end(),
                       [&](const SLogicKusok& piece) {
                           // The range check must stay first, since it guards the array access
                           // after it. A piece without a valid record counts as inactive.
                           return IsValidIndex(piece.ind) && mRenderObjects[piece.ind].State == 1;
                       });
}

// The caller sets entry.Name first, since it is the lookup key. All pieces of the object are
// appended, not just the active ones, and anything already in entry.Kusoks stays, so a second call
// would list each piece twice. An unknown object leaves the entry as it was.
void CBaseBack::FillComplexPieces(const std::wstring& prefix, SComplexSaveInfo& entry) {
    TComplexLogicMap::iterator found;
    SLogicComplexObject* object = nullptr;
    if (!FindComplexObject(prefix, entry.Name, found, object))
        return;
    for (const SLogicKusok& piece : object->pieces) {
        SKusokSaveInfo kusok;
        kusok.Num = piece.num;
        kusok.ToFind = 1;
        kusok.Line = 0;
        entry.Kusoks.push_back(kusok);
    }
}

// --- open, delete, show ---

void CBaseBack::ActivateRecord(int index, int visible, int alwaysPick) {
    if (!IsValidIndex(index))
        return;
    SRenderObject& record = mRenderObjects[index];
    record.Visible = visible;
    record.Clickable = 1;
    record.State = 1;
    record.AlwaysPick = alwaysPick;
    PlaceRecord(index, 1);
    // Only visibility and clickability are saved here. State and AlwaysPick are set on the record
    // but left to the callers to save, because OpenComplexObject stores AlwaysPick only when it is
    // nonzero.
    SaveVisible(index, visible);
    SaveClickable(index, 1);
}

// Puts the record's object and mesh under the scene's world matrix. The index is not checked here,
// so callers must do it first. The reset flag governs only the object's own transform; a mesh has
// its transform reloaded on each call.
void CBaseBack::PlaceRecord(int index, int reset) {
    SRenderObject& record = mRenderObjects[index];
    if (record.Object != nullptr && record.FormOwned == 0) {
        if (reset != 0)
            record.Object->LoadTransformForMesh();
        // An object of another class gives null from the cast and gets no world matrix.
        auto* geometry = dynamic_cast<qmxgame::CBaseGeometryObject*>(record.Object);
        if (geometry != nullptr)
            geometry->SetWorldMatrix3D(mWorldMatrix);
    }
    if (record.TMesh != nullptr) {
        record.TMesh->LoadTransformForMesh();
        record.TMesh->SetWorldMatrix3D(mWorldMatrix);
    }
}

// The prefix decides how the record appears: push kinds and regions open with Visible 0, the
// others named here with 1. A prefix outside these branches leaves the record's flags alone, yet
// its keyword is still handled at the end.
void CBaseBack::OpenSimpleObject(const std::wstring& prefix, const std::wstring& name,
                                 const std::wstring& alphaKeyword, int alwaysPick) {
    if (mEpisod != nullptr)
        mEpisod->SetStateChanged();
    // Cuts an overlong keyword to the buffer size: one of 120 characters keeps its first 99. An
    // empty keyword stays empty, as substr accepts position 0 at the end of a string.
    const std::wstring keyword = alphaKeyword.substr(0, kKeywordChars);
    TSimpleLogicMap::iterator entry;
    SLogicObject* object = nullptr;
    if (!FindSimpleObject(prefix, name, entry, object))
        return;
    const int index = object->ind;
    if (!IsValidIndex(index))
        return;
    if (IsAnyOf(prefix, {L"find", L"sfind", L"mouse"})) {
        ActivateRecord(index, 1, alwaysPick);
        SaveState(index, 1);
        SaveAlwaysPick(index, alwaysPick);
        AddZoneSparkle(index, 1);
    } else if (IsAnyOf(prefix, {L"free", L"click", L"lupa"})) {
        ActivateRecord(index, 1, alwaysPick);
        SaveState(index, 1);
        SaveAlwaysPick(index, alwaysPick);
    } else if (IsAnyOf(prefix, {L"push", L"spush", L"hpush"})) {
        // Shown only by its highlight while the pointer is on it.
        ActivateRecord(index, 0, alwaysPick);
        SaveState(index, 1);
        SaveAlwaysPick(index, alwaysPick);
        // The highlight's record index is handed over as the sparkle key before the sparkle itself
        // is added; SetPushSparkle keeps the same order.
        SetSparkleKey(index, object->ind_sel);
        AddZoneSparkle(index, 1);
    } else if (prefix == L"hog") {
        ActivateRecord(index, 1, alwaysPick);
        SaveState(index, 1);
        SaveAlwaysPick(index, alwaysPick);
        AddZoneSparkle(index, 0);
    } else if (prefix == L"morph") {
        // This branch sets the record by hand instead of calling ActivateRecord, so alwaysPick has
        // no effect on a morph and its AlwaysPick value is neither changed nor saved.
        SRenderObject& record = mRenderObjects[index];
        record.Visible = 1;
        record.Clickable = 1;
        record.State = 1;
        PlaceRecord(index, 1);
        SaveVisible(index, 1);
        SaveClickable(index, 1);
        SaveState(index, 1);
    } else if (prefix == L"region") {
        ActivateRecord(index, 0, alwaysPick);
        SaveState(index, 1);
        SaveAlwaysPick(index, alwaysPick);
        AddZoneSparkle(index, 1);
    }
    if (keyword.empty())
        return;
    // The word camera is not an alpha setting: it registers the object with the camera under its
    // kind, prefix and name. Any other keyword goes to the record itself.
    if (IsCameraKeyword(keyword))
        AddCameraObject(L"simple", prefix, name);
    else
        ApplyAlphaKeyword(index, keyword);
}

// Works in three steps: close the pieces now in play, rebuild activePieces from the store, then
// activate the records of the new list. The store must therefore hold the object's entry before
// this call; without one the list ends up empty and no record is opened.
void CBaseBack::OpenComplexObject(const std::wstring& prefix, const std::wstring& name,
                                  const std::wstring& alphaKeyword, int alwaysPick) {
    const std::wstring keyword = alphaKeyword.substr(0, kKeywordChars);
    const bool camera = IsCameraKeyword(keyword);
    if (mEpisod != nullptr)
        mEpisod->SetStateChanged();
    TComplexLogicMap::iterator entry;
    SLogicComplexObject* object = nullptr;
    if (!FindComplexObject(prefix, name, entry, object))
        return;
    for (const SLogicKusok& piece : object->activePieces) {
        // Only pieces still in State 1 are reset. One that was already found or deleted keeps its
        // saved state.
        if (!IsValidIndex(piece.ind) || mRenderObjects[piece.ind].State != 1)
            continue;
        ClearSavedVisible(piece.ind);
        ClearSavedClickable(piece.ind);
        ClearSavedState(piece.ind);
        ClearSavedAlwaysPick(piece.ind);
        mRenderObjects[piece.ind].AlwaysPick = 0;
        mRenderObjects[piece.ind].State = 0;
    }
    object->activePieces.clear();
    SComplexSaveInfo* stored = nullptr;
    if (CurrentUser.LogicSaveInfo.FindComplex(prefix, name, stored)) {
        // Matches by piece number and keeps the stored order. With pieces 1 to 5 and stored
        // numbers 4 and 2, activePieces becomes 4, 2. A stored number that no piece carries adds
        // nothing.
        for (const SKusokSaveInfo& kusok : stored->Kusoks)
            for (const SLogicKusok& piece : object->pieces)
                if (piece.num == kusok.Num)
                    object->activePieces.push_back(piece);
    }
    const bool findLike = prefix == L"find" || prefix == L"hog";
    const bool push = prefix == L"push";
    for (const SLogicKusok& piece : object->activePieces) {
        // For other prefixes the list above is still rebuilt, but no record is activated or saved.
        if (!IsValidIndex(piece.ind) || (!findLike && !push))
            continue;
        ActivateRecord(piece.ind, findLike ? 1 : 0, alwaysPick);
        SaveState(piece.ind, 1);
        // Zero is not written: the saved value was already cleared above for pieces that were
        // open.
        if (alwaysPick != 0)
            SaveAlwaysPick(piece.ind, 1);
        if (push) {
            SetSparkleKey(piece.ind, piece.ind_sel);
            AddZoneSparkle(piece.ind, 1);
        } else if (!keyword.empty() && !camera) {
            ApplyAlphaKeyword(piece.ind, keyword);
        }
    }
    // Registered once for the whole object, after the loop, and even if no piece became active.
    if (camera)
        AddCameraObject(L"complex", prefix, name);
}

void CBaseBack::DeleteSimpleObject(const std::wstring& prefix, const std::wstring& name) {
    if (mEpisod != nullptr)
        mEpisod->SetStateChanged();
    TSimpleLogicMap::iterator entry;
    SLogicObject* object = nullptr;
    // The order of the two tests matters: object is still null when the lookup fails, and the
    // second test reads through it.
    if (!FindSimpleObject(prefix, name, entry, object) || !IsValidIndex(object->ind))
        return;
    const int index = object->ind;
    SRenderObject& record = mRenderObjects[index];
    // Clicks and magnifiers are never part of a region's work.
    if (prefix != L"click" && prefix != L"lupa" && record.State == 1 && mParent != nullptr)
        CurrentUser.LogicSaveInfo.DecRegionEndCount(mParent->GetName(), GetName());
    // The region count above has to be handled before State is overwritten, because it looks at
    // the old value. A second delete finds State 3 and so does not lower the count again.
    record.Visible = 0;
    record.Clickable = 0;
    record.State = 3;
    SaveVisible(index, 0);
    SaveClickable(index, 0);
    SaveState(index, 3);
    RemoveZoneSparkle(index, 0);
    RemoveHighlight(index);
}

// Works on activePieces only, so pieces that were not in play keep their records and saved values.
void CBaseBack::DeleteComplexObject(const std::wstring& prefix, const std::wstring& name) {
    if (mEpisod != nullptr)
        mEpisod->SetStateChanged();
    TComplexLogicMap::iterator entry;
    SLogicComplexObject* object = nullptr;
    if (!FindComplexObject(prefix, name, entry, object))
        return;
    for (const SLogicKusok& piece : object->activePieces) {
        if (!IsValidIndex(piece.ind))
            continue;
        SRenderObject& record = mRenderObjects[piece.ind];
        // The region's count drops once for each open piece, not once per object: deleting an
        // object with three pieces in State 1 lowers it by three.
        if (mParent != nullptr && record.State == 1)
            CurrentUser.LogicSaveInfo.DecRegionEndCount(mParent->GetName(), GetName());
        record.State = 3;
        if (prefix == L"push") {
            RemoveHighlight(piece.ind);
            RemoveZoneSparkle(piece.ind, 0);
        }
        SaveVisible(piece.ind, 0);
        SaveClickable(piece.ind, 0);
        SaveState(piece.ind, 3);
    }
    // Emptied last, since the loop walks it. From here HasActiveComplexPiece and
    // FindComplexPieceAt no longer see the object.
    object->activePieces.clear();
}

// Changes how a record is shown without opening or closing it: State and Clickable stay as they
// are. The kind, prefix and name are needed only when the keyword is camera.
void CBaseBack::ShowLogicRecord(int index, int v, const std::wstring& keyword, int reset,
                                const wchar_t* kind, const std::wstring& prefix,
                                const std::wstring& name) {
    if (!IsValidIndex(index))
        return;
    mRenderObjects[index].Visible = v;
    PlaceRecord(index, reset);
    if (!keyword.empty()) {
        if (IsCameraKeyword(keyword))
            AddCameraObject(kind, prefix, name);
        else
            ApplyAlphaKeyword(index, keyword);
    }
    SaveVisible(index, v);
}

void CBaseBack::SetSimpleObjectVisible(const std::wstring& prefix, const std::wstring& name, int v,
                                       const std::wstring& alphaKeyword, int reset) {
    TSimpleLogicMap::iterator entry;
    SLogicObject* object = nullptr;
    if (!FindSimpleObject(prefix, name, entry, object))
        return;
    ShowLogicRecord(object->ind, v, alphaKeyword.substr(0, kKeywordChars), reset, L"simple", prefix,
                    name);
}

void CBaseBack::SetComplexObjectVisible(const std::wstring& prefix, const std::wstring& name, int v,
                                        const std::wstring& alphaKeyword, int reset) {
    TComplexLogicMap::iterator entry;
    SLogicComplexObject* object = nullptr;
    if (!FindComplexObject(prefix, name, entry, object))
        return;
    // A copy: a camera entry may not change the pieces, but be safe against it.
    const std::vector<SLogicKusok> pieces = object->pieces;
    // Covers every piece of the object, in play or not, unlike opening and deleting, which go by
    // activePieces. Each piece applies the keyword for itself.
    for (const SLogicKusok& piece : pieces)
        ShowLogicRecord(piece.ind, v, alphaKeyword.substr(0, kKeywordChars), reset, L"complex",
                        prefix, name);
}

// --- hide and restore ---

void CBaseBack::HideLogicObjects() {
    // This pass changes only the records and lists in memory and writes nothing to the store. That
    // is what lets RestoreLogicObjects read the saved state afterwards.
    for (auto& [prefix, list] : mSimpleLogic)
        HideSimplePrefix(prefix, list);
    for (auto& [prefix, list] : mComplexLogic)
        HideComplexPrefix(prefix, list);
}

void CBaseBack::HideSimplePrefix(const std::wstring& prefix, std::vector<SLogicObject>& list) {
    const bool sparkles = HasSparkleRegion(prefix);
    for (SLogicObject& object : list) {
        if (IsValidIndex(object.ind)) {
            mRenderObjects[object.ind].Visible = 0;
            mRenderObjects[object.ind].Clickable = 0;
            // The region is built while hiding, whether or not the object is open, so it does not
            // depend on the saved state.
            if (sparkles)
                CreateClickRegion(object.ind);
        }
        HideSimpleSelection(prefix, object);
    }
}

void CBaseBack::HideComplexPrefix(const std::wstring& prefix,
                                  std::vector<SLogicComplexObject>& list) {
    for (SLogicComplexObject& object : list) {
        // The list stays empty until RestoreComplexPrefix or OpenComplexObject fills it again from
        // the store.
        object.activePieces.clear();
        for (SLogicKusok& piece : object.pieces) {
            if (prefix == L"push")
                CreateClickRegion(piece.ind);
            HideKusokSelection(prefix, piece);
        }
    }
}

// Decides which simple prefixes get a click region built on their mesh. The prefixes free, lupa
// and region are opened elsewhere in this code but are not in this list.
bool CBaseBack::HasSparkleRegion(const std::wstring& prefix) {
    for (const wchar_t* kind :
         {L"find", L"click", L"morph", L"mouse", L"push", L"spush", L"hpush", L"sfind", L"hog"})
        if (prefix == kind)
            return true;
    return false;
}

void CBaseBack::CreateClickRegion(int index) {
    if (!IsValidIndex(index))
        return;
    qmxgame::CTriangleObject3D* mesh = mRenderObjects[index].TMesh;
    // A record without a mesh, or whose mesh reports that it needs no region, is passed over.
    if (mesh != nullptr && mesh->NeedsRegion())
        mesh->CreateRegion();
}

void CBaseBack::HideSimpleSelection(const std::wstring& /*prefix*/, SLogicObject& object) {
    HideSelectionRecord(object.ind_sel);
}

void CBaseBack::HideKusokSelection(const std::wstring& /*prefix*/, SLogicKusok& piece) {
    HideSelectionRecord(piece.ind_sel);
}

// An index of -1 stands for an object or piece with no selection record. Besides hiding the
// record, this returns its RenderKind and CustomRender to 0, so no highlight drawing is left over.
void CBaseBack::HideSelectionRecord(int index) {
    if (index == -1 || !IsValidIndex(index))
        return;
    mRenderObjects[index].Visible = 0;
    mRenderObjects[index].RenderKind = 0;
    mRenderObjects[index].CustomRender = 0;
}

void CBaseBack::RestoreLogicObjects(int withSparkles) {
    for (auto& [prefix, list] : mSimpleLogic)
        RestoreSimplePrefix(prefix, list, withSparkles);
    for (auto& [prefix, list] : mComplexLogic)
        RestoreComplexPrefix(prefix, list, withSparkles);
}

// Writes the record and the store alike, so the closed state holds in both. The index is not
// checked here; both restore passes check it before calling.
void CBaseBack::CloseRecord(int index) {
    SRenderObject& record = mRenderObjects[index];
    record.State = 0;
    record.Visible = 0;
    record.Clickable = 0;
    SaveVisible(index, 0);
    SaveClickable(index, 0);
    SaveState(index, 0);
}

void CBaseBack::RestoreSimplePrefix(const std::wstring& prefix, std::vector<SLogicObject>& list,
                                    int withSparkles) {
    for (SLogicObject& object : list) {
        if (!IsValidIndex(object.ind))
            continue;
        SRenderObject& record = mRenderObjects[object.ind];
        // An object the store holds open keeps its record's Visible and Clickable as they are;
        // only alpha and sparkle are refreshed, and only when sparkles are asked for. One the
        // store does not hold open is closed if its record is in State 1, so a deleted record in
        // State 3 is left alone.
        if (CurrentUser.LogicSaveInfo.GetSimpleState(prefix, object.Name) == 1) {
            if (withSparkles != 0 && record.Object != nullptr)
                record.Object->SetAlpha(1.0f);
            SetZoneSparkleForPrefix(prefix, object, withSparkles);
        } else if (record.State == 1) {
            CloseRecord(object.ind);
        }
    }
}

void CBaseBack::SetZoneSparkleForPrefix(const std::wstring& prefix, SLogicObject& object,
                                        int withSparkles) {
    if (withSparkles == 0)
        return;
    // The second argument matches the one OpenSimpleObject passes: 1 for these prefixes and 0 for
    // hog.
    if (IsAnyOf(prefix, {L"push", L"spush", L"sfind", L"region", L"find", L"mouse"}))
        AddZoneSparkle(object.ind, 1);
    else if (prefix == L"hog")
        AddZoneSparkle(object.ind, 0);
}

// Rebuilds activePieces for each object the store has in State 1 and closes the open pieces of the
// others. Unlike OpenComplexObject, it keeps the order of the object's own pieces, not that of the
// store.
void CBaseBack::RestoreComplexPrefix(const std::wstring& prefix,
                                     std::vector<SLogicComplexObject>& list, int withSparkles) {
    for (SLogicComplexObject& object : list) {
        object.activePieces.clear();
        SComplexSaveInfo* stored = nullptr;
        if (CurrentUser.LogicSaveInfo.FindComplex(prefix, object.Name, stored) &&
            stored->State == 1) {
            const bool hog = prefix == L"hog" || prefix == L"hog2";
            if (hog && withSparkles != 0) {
                // Set before the list is asked for: 8 entries for hog, 4 for hog2. The value is
                // global, so with several open lists the last one handled decides it.
                HogListSize = prefix == L"hog" ? 8 : 4;
                if (mEpisod != nullptr) {
                    std::vector<SHogListEntry> lines;
                    mEpisod->GetHogList(lines, object.Name.str());
                }
            }
            for (SLogicKusok& piece : object.pieces) {
                const bool listed =
                    std::any_of(stored->Kusoks.begin(), stored->Kusoks.end(),
                                [&](const SKusokSaveInfo& k) { return k.Num == piece.num; });
                // With pieces 1 to 4 and stored numbers 1 and 3, a find object gets 1 and 3 in
                // play, while hog and hog2 get all four.
                if (!listed && !hog)
                    continue;
                object.activePieces.push_back(piece);
                // Every piece of a hidden-object list is in play, listed or not.
                if ((withSparkles != 0 || !listed) && IsValidIndex(piece.ind)) {
                    if (mRenderObjects[piece.ind].Object != nullptr)
                        mRenderObjects[piece.ind].Object->SetAlpha(1.0f);
                    SetPushSparkle(prefix, piece);
                }
            }
            // The panel is given the name only for hog, not hog2, and only when the object has at
            // least one piece in play.
            if (prefix == L"hog" && withSparkles != 0 && !object.activePieces.empty() &&
                GamePanel != nullptr)
                GamePanel->SetHogList(object.Name.str());
        } else {
            for (const SLogicKusok& piece : object.pieces)
                if (IsValidIndex(piece.ind) && mRenderObjects[piece.ind].State == 1)
                    CloseRecord(piece.ind);
        }
    }
}

// Does nothing except for push, so the restore loop can call it for any prefix.
void CBaseBack::SetPushSparkle(const std::wstring& prefix, SLogicKusok& piece) {
    if (prefix != L"push")
        return;
    SetSparkleKey(piece.ind, piece.ind_sel);
    AddZoneSparkle(piece.ind, 1);
}

// --- counts ---

int CBaseBack::CountFindablePieces(int countOnly) {
    // Adds up four sources: simple find and free objects, then the pieces of complex find and hog
    // objects. The countOnly flag affects just the complex ones; simple objects go through the
    // same tests either way.
    SLogicSaveInfo& store = CurrentUser.LogicSaveInfo;
    int count = 0;
    auto simpleCount = [&](const wchar_t* prefix, bool clickTest) {
        auto found = mSimpleLogic.find(prefix);
        if (found == mSimpleLogic.end())
            return;
        for (const SLogicObject& object : found->second) {
            // Both sides must agree that the object is open: the store and the render record. An
            // object deleted in the scene has State 3 and is not counted.
            if (store.GetSimpleState(prefix, object.Name) != 1 || !IsValidIndex(object.ind) ||
                mRenderObjects[object.ind].State != 1)
                continue;
            // Asked for find but not for free, so a find object that cannot be clicked at present
            // is left out while a free one counts regardless.
            if (clickTest &&
                CanClickObject(object.ind, L"simple", prefix, object.Name, nullptr, -1) == 0)
                continue;
            ++count;
        }
    };
    simpleCount(L"find", true);
    simpleCount(L"free", false);

    auto complexCount = [&](const wchar_t* prefix, const wchar_t* meshPrefix, bool hog) {
        auto found = mComplexLogic.find(prefix);
        if (found == mComplexLogic.end())
            return;
        for (const SLogicComplexObject& object : found->second) {
            SComplexSaveInfo* stored = nullptr;
            if (!store.FindComplex(prefix, object.Name, stored) || stored->State != 1)
                continue;
            for (const SKusokSaveInfo& kusok : stored->Kusoks) {
                // A hog entry whose ToFind is 0 is skipped even with countOnly. If five pieces are
                // stored and one has ToFind 0, countOnly gives 4.
                if (hog && kusok.ToFind == 0)
                    continue;
                for (const SLogicKusok& piece : object.pieces) {
                    if (piece.num != kusok.Num)
                        continue;
                    if (countOnly != 0) {
                        ++count;
                        continue;
                    }
                    // The number is padded to two digits: for a find object named key, piece 3 is
                    // looked up as TK_key_03 and piece 12 as TK_key_12.
                    const std::wstring mesh = qmxcore::FormatWide(L"%s%s_%.2d", meshPrefix,
                                                                  object.Name.c_str(), piece.num);
                    if (!IsObjTriVisible(mesh))
                        continue;
                    // A visible hog mesh must also exist among the records and have Update set; a
                    // visible find mesh counts without this.
                    if (hog) {
                        const int index = FindTriangleIndex(mesh);
                        if (index < 0 || mRenderObjects[index].Update == 0)
                            continue;
                    }
                    ++count;
                }
            }
        }
    };
    complexCount(L"find", L"TK_", false);
    complexCount(L"hog", L"THK_", true);
    return count;
}
