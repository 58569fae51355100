// The episode's state queries: its backs, its modes and the task states of the store.
#include <algorithm>

#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Player/SUserInfo.h"
#include "qmxcore/WideText.h"

namespace {

// States 1 and 2 both count as visible. The delete commands store 3, so a deleted object fails
// this test, as does any other value.
bool IsVisibleState(int state) {
    return state == 1 || state == 2;
}

}  // namespace

// Scans in list order and returns the first match, ignoring case and stepping over empty slots. An
// unknown name gives nullptr, so callers must check the result.
CBaseBack* CBaseEpisod::FindBack(const std::wstring& name) {
    for (CBaseBack* back : Backs)
        if (back != nullptr && qmxcore::EqualNoCase(back->GetName(), name))
            return back;
    return nullptr;
}

// The comparison is exact, unlike FindBack: "Door" does not match a running "door".
bool CBaseEpisod::IsActionRunning(const std::wstring& name) {
    return std::find(RunningActions.begin(), RunningActions.end(), name) != RunningActions.end();
}

// An empty slot counts as done, and so does an empty list, since all_of is true on no elements.
bool CBaseEpisod::AreBacksDone() {
    return std::all_of(Backs.begin(), Backs.end(), [](CBaseBack* back) {
        return back == nullptr || CurrentUser.LogicSaveInfo.IsEndDone(back->GetName());
    });
}

bool CBaseEpisod::IsEpisodDone() {
    return CurrentUser.LogicSaveInfo.EpisodEnd < 1 && AreBacksDone();
}

// The ranges compare enum values, so a mode added between two of these ends would count as active
// too.
bool CBaseEpisod::HasActiveBack() {
    return (Mode >= EM_Level && Mode <= EM_LevelOut) ||
           (Mode >= EM_DiaryIn && Mode <= EM_DiaryOut) || Mode == EM_Guide ||
           (Mode >= EM_MapIn && Mode <= EM_MapOut);
}

int CBaseEpisod::GetMode() {
    return Mode;
}

CBaseBack* CBaseEpisod::GetCurrentBack() {
    return CurrentBack;
}

CBaseBack* CBaseEpisod::GetNextBack() {
    return NextBack;
}

// Returns a copy of the list: changing it leaves the episode alone, but the pointers lead to the
// same backs.
std::vector<CBaseBack*> CBaseEpisod::GetBacks() {
    return Backs;
}

void CBaseEpisod::SetStateChanged() {
    StateChanged = 1;
    ++WorkChanges;
}

// Looks at the requested mode, not at Mode.
bool CBaseEpisod::IsLeavingBack() {
    return RequestedMode == EM_LevelOut;
}

bool CBaseEpisod::IsSimpleObjectVisible(const std::wstring& prefix, const std::wstring& name) {
    return IsVisibleState(CurrentUser.LogicSaveInfo.GetSimpleState(prefix, name));
}

bool CBaseEpisod::IsComplexObjectVisible(const std::wstring& prefix, const std::wstring& name) {
    return IsVisibleState(CurrentUser.LogicSaveInfo.GetComplexState(prefix, name));
}

// Narrower than the visible test: an object in state 2 is visible but not open.
bool CBaseEpisod::IsSimpleObjectOpen(const std::wstring& prefix, const std::wstring& name) {
    return CurrentUser.LogicSaveInfo.GetSimpleState(prefix, name) == 1;
}

bool CBaseEpisod::IsComplexObjectOpen(const std::wstring& prefix, const std::wstring& name) {
    return CurrentUser.LogicSaveInfo.GetComplexState(prefix, name) == 1;
}

bool CBaseEpisod::IsSimpleObjectDeleted(const std::wstring& prefix, const std::wstring& name) {
    return CurrentUser.LogicSaveInfo.GetSimpleState(prefix, name) == 3;
}

bool CBaseEpisod::IsComplexObjectDeleted(const std::wstring& prefix, const std::wstring& name) {
    return CurrentUser.LogicSaveInfo.GetComplexState(prefix, name) == 3;
}

// Visibility is checked first, so a deleted task fails even when asked for a count of 0.
bool CBaseEpisod::CheckComplexRestCount(const std::wstring& prefix, const std::wstring& name,
                                        int count) {
    return IsVisibleState(CurrentUser.LogicSaveInfo.GetComplexState(prefix, name)) &&
           CurrentUser.LogicSaveInfo.CountKusoks(prefix, name) == count;
}
