// Task commands of the episode: opening, showing, tips, deletions and counters in the
// store and the backs, and the pieces the backs report found.
#include <vector>

#include "Interface/GamePanel.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/SHogListEntry.h"
#include "Logic/StoryLists.h"
#include "Player/SUserInfo.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/WideText.h"
#include "qmxgame/BaseGeometryObject.h"

namespace {

constexpr const char* kBaseEpisodTasksSource = "Source/Logic/BaseEpisod";

// "camera" makes only the scene on screen react: while a back is active, the others get
// no target at all.
std::wstring TargetForBack(CBaseEpisod& episod, const CBaseBack* back, const std::wstring& target) {
    // Any target but "camera" goes to the backs unchanged, and so does "camera" itself while no
    // back is active. The word is matched without regard to case.
    if (!qmxcore::EqualNoCase(target, L"camera") || !episod.HasActiveBack())
        return target;
    return back == episod.CurrentBack ? std::wstring(L"camera") : std::wstring();
}

}  // namespace

// Tells the backs only; nothing is written to the store here. The target is worked out for each
// back, because "camera" may hold for just one of them.
void CBaseEpisod::SetSimpleObjectVisible(const std::wstring& prefix, const std::wstring& name,
                                         int value, const std::wstring& alphaKeyword, int reset) {
    for (CBaseBack* back : Backs)
        if (back != nullptr)
            back->SetSimpleObjectVisible(prefix, name, value,
                                         TargetForBack(*this, back, alphaKeyword), reset);
}

void CBaseEpisod::SetComplexObjectVisible(const std::wstring& prefix, const std::wstring& name,
                                          int value, const std::wstring& alphaKeyword, int reset) {
    for (CBaseBack* back : Backs)
        if (back != nullptr)
            back->SetComplexObjectVisible(prefix, name, value,
                                          TargetForBack(*this, back, alphaKeyword), reset);
}

// Tips live in the store alone: no back is told, and the state is not marked as changed.
void CBaseEpisod::SetSimpleObjectTips(const std::wstring& prefix, const std::wstring& name,
                                      const std::wstring& textKey) {
    CurrentUser.LogicSaveInfo.SetSimpleTips(prefix, name, textKey);
}

void CBaseEpisod::SetComplexObjectTips(const std::wstring& prefix, const std::wstring& name,
                                       const std::wstring& textKey) {
    CurrentUser.LogicSaveInfo.SetComplexTips(prefix, name, textKey);
}

void CBaseEpisod::SetComplexPieceTips(const std::wstring& prefix, const std::wstring& name,
                                      int piece, const std::wstring& textKey) {
    CurrentUser.LogicSaveInfo.SetKusokText(prefix, name, piece, textKey);
}

// Opens a task afresh. The old entry goes first and a new one with state 1 takes its place, so a
// task deleted earlier, with state 3, becomes open again. The backs are told after the store holds
// the new entry.
void CBaseEpisod::AddSimpleObject(const std::wstring& prefix, const std::wstring& name,
                                  const std::wstring& textKey, const std::wstring& target,
                                  int alwaysPick) {
    CurrentUser.LogicSaveInfo.RemoveSimple(prefix, name);
    SSimpleSaveInfo entry;
    entry.Name = name;
    entry.State = 1;
    entry.Tips = textKey;
    CurrentUser.LogicSaveInfo.SetSimple(prefix, entry);
    for (CBaseBack* back : Backs)
        if (back != nullptr)
            back->OpenSimpleObject(prefix, name, TargetForBack(*this, back, target), alwaysPick);
}

// Opens a task made of pieces. The prefix decides where the pieces come from: the backs for "find"
// and "push", the item table in Logic for "hog". Any other prefix has no pieces and gets no store
// entry, though the backs are still told to open it.
void CBaseEpisod::AddComplexObject(const std::wstring& prefix, const std::wstring& name,
                                   const std::wstring& textKey, const std::wstring& target,
                                   int alwaysPick) {
    // Needed by the "hog" branch, but it stops every prefix: without Logic neither the store nor
    // the backs are touched.
    if (Logic == nullptr)
        return;
    SComplexSaveInfo entry;
    entry.Name = name;
    entry.State = 1;
    entry.ActiveFlag = 1;
    entry.Tips = textKey;
    bool store = true;
    // Each back may add its own pieces to the same entry, so one task can be spread over several
    // backs.
    if (prefix == L"find" || prefix == L"push") {
        for (CBaseBack* back : Backs)
            if (back != nullptr)
                back->FillComplexPieces(prefix, entry);
        // Without pieces there is nothing to find, so the task is logged and dropped before the
        // store or a back has changed.
        if (entry.Kusoks.empty()) {
            qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kBaseEpisodTasksSource, __LINE__,
                                L"AddComplexObject. No find kuski sadanie %s %s", prefix.c_str(),
                                name.c_str());
            return;
        }
    } else if (prefix == L"hog") {
        const auto item = Logic->FindPredmets.find(name);
        if (item == Logic->FindPredmets.end()) {
            qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kBaseEpisodTasksSource, __LINE__,
                                L"No find complex predmet %s", name.c_str());
            return;
        }
        // A count set on the item wins over its number of pieces. With Count 3 and 5 pieces the
        // task gets pieces 1 to 3; with Count 0 it gets 1 to 5.
        const int count = item->second.Count != 0 ? item->second.Count
                                                  : static_cast<int>(item->second.Pieces.size());
        // Piece numbers start at 1, not 0. SetComplexPieceFound passes such a number on to clear
        // the piece.
        for (int num = 1; num <= count; ++num) {
            SKusokSaveInfo kusok;
            kusok.Num = num;
            kusok.ToFind = 1;
            entry.Kusoks.push_back(kusok);
        }
    } else {
        // The old entry is still removed below, but no new one is written.
        store = false;
    }
    // Only once the pieces are known: a task that cannot be opened keeps its old entry.
    CurrentUser.LogicSaveInfo.RemoveComplex(prefix, name);
    if (store)
        CurrentUser.LogicSaveInfo.SetComplex(prefix, entry);
    for (CBaseBack* back : Backs)
        if (back != nullptr)
            back->OpenComplexObject(prefix, name, TargetForBack(*this, back, target), alwaysPick);
    // The panel takes a find only for a piece on one of its lines. As a scene's restore does,
    // the names that do not fit are held back first, so the first count takes them in.
    if (store && prefix == L"hog" && GamePanel != nullptr) {
        // The list size must be set before the list is built. The lines themselves are thrown
        // away: GetHogList is called for its effect on the task, ahead of the panel's own
        // SetHogList.
        HogListSize = 8;
        std::vector<SHogListEntry> lines;
        GetHogList(lines, name);
        GamePanel->SetHogList(name);
    }
}

// The entry is set to state 3 rather than removed, so IsSimpleObjectDeleted can tell a deleted
// task from one that was never opened.
void CBaseEpisod::DeleteSimpleObject(const std::wstring& prefix, const std::wstring& name) {
    SetStateChanged();
    CurrentUser.LogicSaveInfo.SetSimpleState(prefix, name, 3);
    for (CBaseBack* back : Backs)
        if (back != nullptr)
            back->DeleteSimpleObject(prefix, name);
}

// Replaces the whole entry with a bare one in state 3: the pieces and tips of the old entry are
// not carried over, and the name stays known as deleted.
void CBaseEpisod::DeleteComplexObject(const std::wstring& prefix, const std::wstring& name) {
    SetStateChanged();
    CurrentUser.LogicSaveInfo.RemoveComplex(prefix, name);
    SComplexSaveInfo entry;
    entry.Name = name;
    entry.State = 3;
    CurrentUser.LogicSaveInfo.SetComplex(prefix, entry);
    for (CBaseBack* back : Backs)
        if (back != nullptr)
            back->DeleteComplexObject(prefix, name);
}

// The back is looked up without regard to case, and an unknown one is passed over silently.
void CBaseEpisod::DecBegCount(const std::wstring& back, const std::wstring& name) {
    CBaseBack* found = FindBack(back);
    if (found != nullptr)
        found->DecBegCountInRegion(name);
}

void CBaseEpisod::DecEndCount(const std::wstring& back, const std::wstring& name) {
    CBaseBack* found = FindBack(back);
    if (found != nullptr)
        found->DecEndCountInRegion(name);
}

// Unlike DeleteSimpleObject this changes the store only and sends nothing to the backs. The result
// is the store's own answer.
bool CBaseEpisod::SetSimpleObjectDeleted(const std::wstring& prefix, const std::wstring& name,
                                         qmxgame::CBaseObject* /*object*/) {
    SetStateChanged();
    return CurrentUser.LogicSaveInfo.SetSimpleState(prefix, name, 3);
}

// Takes a found piece out of its task and closes the task with the last one. False means that the
// panel is missing or refused a "hog" piece, and then the piece stays in the store. Other prefixes
// skip the panel and return true.
bool CBaseEpisod::SetComplexPieceFound(const std::wstring& prefix, const std::wstring& name,
                                       int piece, qmxgame::CBaseObject* object) {
    // Noted before the panel is asked, so a refused piece marks a change as well.
    SetStateChanged();
    if (prefix == L"hog") {
        // The panel decides whether the piece was on one of its lines.
        if (GamePanel == nullptr ||
            !GamePanel->OnHogItemFound(name, piece,
                                       dynamic_cast<qmxgame::CBaseGeometryObject*>(object)))
            return false;
    }
    SLogicSaveInfo& store = CurrentUser.LogicSaveInfo;
    // The piece must be cleared before the task is tested, or the last piece would still count as
    // open and the task would not reach state 3.
    store.ClearKusok(prefix, name, piece);
    if (store.IsComplexDone(prefix, name))
        store.SetComplexState(prefix, name, 3);
    // Runs after the store was updated, so the list is set from the pieces that are left.
    if (prefix == L"hog" && GamePanel != nullptr)
        GamePanel->SetHogList(name);
    return true;
}
