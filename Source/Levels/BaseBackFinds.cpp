// What a click on an active logic object does when no "mc_" action took it: the find, use
// or pick of its prefix, its query twins, and the counts of what is left to do here.
#include "BaseBackLog.h"
#include "Interface/GamePanel.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Player/SUserInfo.h"
#include "qmxgame/BaseParamInitEmiter.h"
#include "qmxgame/ParticleSystem.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

namespace {

// Played on success by the simple find, sfind and free and by picked complex pieces; the other
// branches play no sound of their own.
constexpr wchar_t kFoundSound[] = L"I_Klik_po_iskomomu_obektu";

// Builds the name of the action that may refuse a click: prefix "find" and name "key" give
// "del_find_key". For a complex piece the callers add "_kus" to it.
std::wstring ObjectAction(const std::wstring& prefix, std::wstring_view name) {
    return (L"del_" + prefix + L"_").append(name);
}

// Without a panel the cursor counts as free, though both click handlers have already returned by
// then if there is no panel.
bool CursorBusy() {
    return GamePanel != nullptr && !GamePanel->IsCursorEmpty();
}

}  // namespace

// Hides a found object now and in the saved state. The saved values are cleared first and the 3 is
// written last; the other way round, ClearSavedState would wipe it. State 3 also takes the object
// out of the counts below, which accept only state 1. The index is not checked here, so the caller
// must have done it.
void CBaseBack::RemoveFoundRecord(int index) {
    ClearSavedVisible(index);
    ClearSavedClickable(index);
    ClearSavedState(index);
    SRenderObject& record = mRenderObjects[index];
    record.Visible = 0;
    record.Clickable = 0;
    record.State = 3;
    SaveState(index, 3);
}

// Does nothing on a level scene. Reading mParent relies on IsRegionScene being true only for a
// scene that has a parent.
void CBaseBack::CountDownRegion() {
    if (IsRegionScene())
        CurrentUser.LogicSaveInfo.DecRegionEndCount(mParent->GetName(), GetName());
}

// Returns 2 when a "del_" action refuses and 0 in all other cases, so a successful find, a busy
// cursor and an unknown prefix look alike to the caller. Each branch keeps the same order: cursor
// check, action, then bookkeeping. A refusal thus leaves the task unmarked and the record in play.
int CBaseBack::OnClickSimple(int index, const std::wstring& prefix, const std::wstring& name) {
    if (GamePanel == nullptr || mEpisod == nullptr || !IsValidIndex(index))
        return 0;
    CBaseEpisod& episod = *mEpisod;
    // The reference is used again after the actions have run, so an action must not resize
    // mRenderObjects.
    SRenderObject& record = mRenderObjects[index];
    // Runs the action for real, not as a query, and reads an answer of 0 as a refusal.
    const auto refused = [&](const std::wstring& action) {
        return episod.RunAction(action, RUN_NORMAL, nullptr, -1) == 0;
    };
    const auto playFound = [&] { PlaySound(kFoundSound, 1.0f, 0.0f, 1); };

    if (prefix == L"find") {
        if (CursorBusy())
            return 0;
        if (refused(ObjectAction(prefix, name)))
            return 2;
        // Of the simple prefixes only find hands the scene object to the episode and records the
        // item with SavePredmet; the others that mark a task deleted pass null.
        episod.SetSimpleObjectDeleted(prefix, name, record.Object);
        episod.SavePredmet(name);
        RemoveFoundRecord(index);
        RemoveZoneSparkle(index, 0);
        CountDownRegion();
        playFound();
        return 0;
    }
    if (prefix == L"sfind") {
        if (CursorBusy())
            return 0;
        if (refused(ObjectAction(prefix, name)))
            return 2;
        // Picking the item up does not finish the task: nothing is marked deleted or saved, and
        // State is left as it was. The sfind task is closed in the spush code below, when the item
        // is used.
        record.Visible = 0;
        record.Clickable = 0;
        playFound();
        // The cursor gets the record's object, or its triangle mesh when there is no object. The
        // cast gives null if neither exists or the one found is not a geometry object, so the name
        // may arrive without a model.
        qmxgame::CBaseObject* hanging = record.Object != nullptr
                                            ? record.Object
                                            : static_cast<qmxgame::CBaseObject*>(record.TMesh);
        GamePanel->SetCursorItem(name, dynamic_cast<qmxgame::CBaseGeometryObject*>(hanging));
        RemoveZoneSparkle(index, 0);
        return 0;
    }
    if (prefix == L"free") {
        if (CursorBusy())
            return 0;
        if (refused(ObjectAction(prefix, name)))
            return 2;
        episod.SetSimpleObjectDeleted(prefix, name, nullptr);
        CountDownRegion();
        RemoveFoundRecord(index);
        playFound();
        return 0;
    }
    if (prefix == L"mouse" || prefix == L"hog") {
        // A hidden-object line takes its find whatever hangs on the cursor.
        if (prefix == L"mouse" && CursorBusy())
            return 0;
        if (refused(ObjectAction(prefix, name)))
            return 2;
        episod.SetSimpleObjectDeleted(prefix, name, nullptr);
        RemoveFoundRecord(index);
        RemoveZoneSparkle(index, 0);
        CountDownRegion();
        return 0;
    }
    // Unlike mouse and hog, these three leave the zone sparkle and the region's end count alone.
    if (prefix == L"click" || prefix == L"morph" || prefix == L"lupa") {
        if (CursorBusy())
            return 0;
        if (refused(ObjectAction(prefix, name)))
            return 2;
        episod.SetSimpleObjectDeleted(prefix, name, nullptr);
        RemoveFoundRecord(index);
        return 0;
    }
    if (prefix != L"push" && prefix != L"spush" && prefix != L"hpush")
        return 0;

    // An item used on the object: only the item of the object's own name does anything.
    if (GamePanel->GetCursorItemName() != name) {
        // A wrong item raises the hint request, while an empty cursor shows the object's tip.
        // Neither runs an action.
        if (!GamePanel->IsCursorEmpty())
            mHintRequest = 1;
        else
            ShowLogicTip(name);
        return 0;
    }
    // The right item clears a request left by an earlier wrong one.
    mHintRequest = 0;
    if (refused(ObjectAction(prefix, name)))
        return 2;
    // spush closes two tasks, its own and the sfind that put the item on the cursor. For the name
    // "key" the order is del_spush_key, then del_sfind_key, and only when neither refuses are both
    // tasks marked deleted.
    if (prefix == L"spush") {
        if (refused(ObjectAction(L"sfind", name)))
            return 2;
        episod.SetSimpleObjectDeleted(L"sfind", name, nullptr);
    }
    episod.SetSimpleObjectDeleted(prefix, name, nullptr);
    // Comes after the last possible refusal, so a refused use does not reach it.
    GamePanel->ReturnCursorItem(2);
    // The used object stays in the picture but takes no click again.
    SaveVisible(index, 1);
    SaveClickable(index, 0);
    record.Visible = 1;
    record.Clickable = 0;
    // State 3 keeps the object out of the counts although it is still visible. RemoveFoundRecord
    // would set the same state but also hide the object, so it is not used here.
    record.State = 3;
    SaveState(index, 3);
    RemoveHighlight(index);
    RemoveZoneSparkle(index, 0);
    CountDownRegion();
    return 0;
}

// A complex object is found piece by piece, and a click handles the one piece at this index. The
// actions that may refuse go from narrow to wide: for prefix "find", object "vase" and triangle
// model "vase_2" they are del_vase_2, del_find_vase_kus and, for the last piece only,
// del_find_vase. As with simple objects, 2 means refused and 0 anything else.
int CBaseBack::OnClickComplex(int index, const std::wstring& prefix, const std::wstring& name) {
    if (prefix != L"find" && prefix != L"hog" && prefix != L"push")
        return 0;
    if (GamePanel == nullptr || mEpisod == nullptr || !IsValidIndex(index))
        return 0;
    CBaseEpisod& episod = *mEpisod;
    TComplexLogicMap::iterator entry;
    SLogicComplexObject* object = nullptr;
    SLogicKusok* piece = nullptr;
    const bool hasPiece = FindComplexPieceAt(index, entry, object, piece);
    const auto refused = [&](const std::wstring& action) {
        return episod.RunAction(action, RUN_NORMAL, nullptr, -1) == 0;
    };
    // The piece leaves the object's pieces in play.
    const auto dropPiece = [&] {
        // piece may point into the very list being erased from, so its number is copied out first
        // and the pointer is cleared afterwards. Call this only after a successful lookup, because
        // it uses both object and piece.
        const int num = piece->num;
        std::erase_if(object->activePieces, [&](const SLogicKusok& k) { return k.num == num; });
        piece = nullptr;
    };

    if (prefix == L"push") {
        if (GamePanel->GetCursorItemName() != name) {
            if (!GamePanel->IsCursorEmpty()) {
                mHintRequest = 1;
            } else {
                // The piece's own text is preferred; with no piece or no text, the tip of the
                // whole object is shown.
                std::wstring text;
                if (hasPiece)
                    CurrentUser.LogicSaveInfo.GetKusokText(prefix, name, piece->num, text);
                if (!text.empty())
                    ShowTipText(text);
                else
                    ShowLogicTip(name);
            }
            return 0;
        }
        mHintRequest = 0;
        if (!hasPiece)
            return 0;
        // Taken before the actions run, because they can change the logic maps and leave piece
        // dangling. After this point the code uses num or looks the piece up again.
        const int num = piece->num;
        if (RunActionE(L"del_" + mRenderObjects[index].TriangleModel, RUN_NORMAL, nullptr, -1) == 0)
            return 2;
        if (refused(ObjectAction(prefix, name) + L"_kus"))
            return 2;
        // Asked before SetComplexPieceFound, while this piece is not yet marked as found. The
        // cursor item goes back only with the last piece, so one item serves for all the pieces of
        // the object.
        if (IsLastComplexPiece(prefix, name, index)) {
            if (refused(ObjectAction(prefix, name)))
                return 2;
            GamePanel->ReturnCursorItem(2);
        }
        episod.SetComplexPieceFound(prefix, name, num, nullptr);
        // The lookup can miss if the piece is already out of play by now; there is then nothing to
        // drop.
        if (FindComplexPieceAt(index, entry, object, piece))
            dropPiece();
        RemoveFoundRecord(index);
        RemoveZoneSparkle(index, 0);
        RemoveHighlight(index);
        CountDownRegion();
        return 0;
    }

    // For find and hog a record without a piece is an error worth logging, while push above
    // accepts it and can still show the object's tip.
    if (!hasPiece) {
        BackError(__LINE__, L"No find comlex kusok pref = %s name = %s ind_obj = %i",
                  prefix.c_str(), name.c_str(), index);
        return 0;
    }
    // A complex hog needs a free cursor, unlike the simple hog.
    if (CursorBusy())
        return 0;
    const int num = piece->num;
    // Only find asks the episode whether the piece may be picked. A no comes before any action has
    // run and ends as 0, not as the 2 of a refusal.
    if (prefix == L"find" && !episod.OnPickComplexPiece(prefix, name, num))
        return 0;
    if (RunActionE(L"del_" + mRenderObjects[index].TriangleModel, RUN_NORMAL, nullptr, -1) == 0)
        return 2;
    if (refused(ObjectAction(prefix, name) + L"_kus"))
        return 2;
    if (IsLastComplexPiece(prefix, name, index) && refused(ObjectAction(prefix, name)))
        return 2;
    episod.SetComplexPieceFound(prefix, name, num, mRenderObjects[index].Object);
    // The actions may have reshaped the logic maps: find the piece again.
    if (FindComplexPieceAt(index, entry, object, piece))
        dropPiece();
    RemoveFoundRecord(index);
    // Works after the removal because the overlay reads its box and position from the record's
    // Object, which RemoveFoundRecord does not reset.
    ShowFoundOverlay(index, 0, 0);
    CountDownRegion();
    PlaySound(kFoundSound, 1.0f, 0.0f, 1);
    return 0;
}

// Asks the action OnClickSimple would run, but as RUN_QUERY, and turns its answer into 0 or 1. The
// cursor is not looked at. Prefixes outside the list, such as hog, sfind, spush and hpush, answer
// 1 without asking any action.
int CBaseBack::CanClickSimple(int /*index*/, const std::wstring& prefix, std::wstring_view name,
                              const SActionCommand* pattern, int mask) {
    static const wchar_t* const kAsked[] = {L"find",  L"free",  L"mouse", L"push",
                                            L"click", L"morph", L"lupa"};
    for (const wchar_t* asked : kAsked) {
        if (prefix != asked)
            continue;
        // Without an episode there is nobody to ask, and the answer is no; CanClickComplex answers
        // 1 in the same case.
        if (mEpisod == nullptr)
            return 0;
        return mEpisod->RunAction(ObjectAction(prefix, name), RUN_QUERY, pattern, mask) == 0 ? 0
                                                                                             : 1;
    }
    return 1;
}

// Puts the actions of OnClickComplex as queries, in the same order, and stops at the first
// refusal. Here 0 means only that an action refused: a missing piece, a missing episode or a piece
// the episode does not let go all answer 1, as does hog, which is not asked.
int CBaseBack::CanClickComplex(int index, const std::wstring& prefix, std::wstring_view objectName,
                               const SActionCommand* pattern, int mask) {
    if (prefix != L"find" && prefix != L"push")
        return 1;
    const std::wstring name(objectName);
    TComplexLogicMap::iterator entry;
    SLogicComplexObject* object = nullptr;
    SLogicKusok* piece = nullptr;
    if (!FindComplexPieceAt(index, entry, object, piece) || mEpisod == nullptr)
        return 1;
    // Called for queries as well as for real clicks, so OnPickComplexPiece has to bear being asked
    // repeatedly about the same piece.
    if (prefix == L"find" && !mEpisod->OnPickComplexPiece(prefix, name, piece->num))
        return 1;
    if (RunActionE(L"del_" + mRenderObjects[index].TriangleModel, RUN_QUERY, pattern, mask) == 0)
        return 0;
    if (mEpisod->RunAction(ObjectAction(prefix, name) + L"_kus", RUN_QUERY, pattern, mask) == 0)
        return 0;
    if (IsLastComplexPiece(prefix, name, index) &&
        mEpisod->RunAction(ObjectAction(prefix, name), RUN_QUERY, pattern, mask) == 0)
        return 0;
    return 1;
}

// Starts a particle emitter around the object just found. It quietly does nothing without an
// overlay system or when the record's object is not a static 3D model.
void CBaseBack::ShowFoundOverlay(int index, int /*a*/, int /*b*/) {
    if (!IsValidIndex(index) || mOverlaySystem == nullptr)
        return;
    auto* model = dynamic_cast<qmxgame::CStaticObject3D*>(mRenderObjects[index].Object);
    if (model == nullptr)
        return;
    const qmxmath::AABBox3 box = model->GetAABBox(1);
    const qmxmath::Vec3 centre = box.Center();
    // The half size is 1.5 times the full width, so the spawn region is three times as wide as the
    // object in x and z. A box from x = 10 to 30 has its centre at 20 and halfX = 30, which gives
    // -10 to 50. In y the box keeps its own range.
    const float halfX = (box.max.x - box.min.x) * 1.5f;
    const float halfZ = (box.max.z - box.min.z) * 1.5f;
    qmxgame::CBaseParamInitEmiter params;
    params.mKind = L"pm_fv_part1";
    params.mTexture = L"E_part_01.tga";
    params.mRenderSeting = L"MT_PARTICLE_OVERLAY";
    params.mType = qmxgame::kEmiterSpawnRegion;
    params.mRegion = qmxmath::AABBox3({centre.x - halfX, box.min.y, centre.z - halfZ},
                                      {centre.x + halfX, box.max.y, centre.z + halfZ});
    params.mStartPosition = model->GetPosition3D();
    // Replaces the model's height with a fixed one and must follow the copy above, which would
    // overwrite it.
    params.mStartPosition.y = 100.0f;
    mOverlaySystem->AddEmiter(params, 1.0f);
}

// --- counts ---

namespace {

// The simple objects under prefix open in the store whose record is active.
template <class Pred>
int CountOpenSimple(const TSimpleLogicMap& logic, const std::vector<SRenderObject>& records,
                    const wchar_t* prefix, Pred&& extra) {
    // An object counts when the player's store and this scene agree: both the stored state and the
    // record's State must be 1. A prefix with no objects in this scene gives 0.
    const auto found = logic.find(prefix);
    if (found == logic.end())
        return 0;
    int count = 0;
    for (const SLogicObject& object : found->second) {
        if (CurrentUser.LogicSaveInfo.GetSimpleState(prefix, object.Name) != 1)
            continue;
        // The range test must come before the record is read, as ind may be negative or past the
        // end. It also means that extra is called only with an object whose index is valid.
        if (object.ind < 0 || object.ind >= static_cast<int>(records.size()) ||
            records[object.ind].State != 1)
            continue;
        if (extra(object))
            ++count;
    }
    return count;
}

}  // namespace

// Adds up the open simple find and free objects and the complex find and hog ones. A complex
// object adds at most 1 however many of its pieces are left, whereas CountPushObjects counts piece
// by piece.
int CBaseBack::CountFindObjects() {
    const auto any = [](const SLogicObject&) { return true; };
    int count = CountOpenSimple(mSimpleLogic, mRenderObjects, L"find", any) +
                CountOpenSimple(mSimpleLogic, mRenderObjects, L"free", any);
    for (const wchar_t* prefix : {L"find", L"hog"}) {
        const auto found = mComplexLogic.find(prefix);
        if (found == mComplexLogic.end())
            continue;
        for (const SLogicComplexObject& object : found->second) {
            SComplexSaveInfo* stored = nullptr;
            if (!CurrentUser.LogicSaveInfo.FindComplex(prefix, object.Name, stored) ||
                stored->State != 1)
                continue;
            // The first stored piece that belongs to this scene decides.
            for (const SKusokSaveInfo& kusok : stored->Kusoks) {
                // If the store lists pieces 1, 3 and 4 and this scene has 3 and 4, piece 1 is
                // passed over and piece 3 decides: the object adds 1 if its ToFind is nonzero, and
                // piece 4 is not looked at.
                const bool here =
                    std::any_of(object.pieces.begin(), object.pieces.end(),
                                [&](const SLogicKusok& piece) { return piece.num == kusok.Num; });
                if (!here)
                    continue;
                if (kusok.ToFind != 0)
                    ++count;
                break;
            }
        }
    }
    return count;
}

// Simple objects add one each; a complex object at stored state 1 adds one for each stored piece
// that this scene also has. Stored pieces 1, 2 and 5 against scene pieces 2, 5 and 6 add 2.
int CBaseBack::CountPushObjects() {
    const auto any = [](const SLogicObject&) { return true; };
    int count = 0;
    for (const wchar_t* prefix : {L"push", L"spush", L"hpush"})
        count += CountOpenSimple(mSimpleLogic, mRenderObjects, prefix, any);
    const auto found = mComplexLogic.find(L"push");
    if (found == mComplexLogic.end())
        return count;
    for (const SLogicComplexObject& object : found->second) {
        SComplexSaveInfo* stored = nullptr;
        if (!CurrentUser.LogicSaveInfo.FindComplex(L"push", object.Name, stored) ||
            stored->State != 1)
            continue;
        // ToFind is not read here, and the match is against pieces, not activePieces, so dropping
        // a piece in OnClickComplex does not by itself change this count.
        for (const SKusokSaveInfo& kusok : stored->Kusoks)
            for (const SLogicKusok& piece : object.pieces)
                if (piece.num == kusok.Num)
                    ++count;
    }
    return count;
}

// With checkClick at 0 the open mouse objects are simply counted. Otherwise each must also pass
// CanClickObject, which gets no pattern and a mask of -1.
int CBaseBack::CountMouseObjects(int checkClick) {
    return CountOpenSimple(mSimpleLogic, mRenderObjects, L"mouse", [&](const SLogicObject& o) {
        return checkClick == 0 ||
               CanClickObject(o.ind, L"simple", L"mouse", o.Name, nullptr, -1) != 0;
    });
}
