// The episode's state queries: its backs, its modes and the task states of the store.
#include <algorithm>

#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Player/SUserInfo.h"
#include "qmxcore/WideText.h"

namespace {

// EEpisodMode values the queries name.
constexpr int kModeLevel = 1;
constexpr int kModeLevelOut = 3;
constexpr int kModeDiaryIn = 7;
constexpr int kModeDiaryOut = 9;
constexpr int kModeGuide = 11;
constexpr int kModeMapIn = 12;
constexpr int kModeMapOut = 14;

bool IsVisibleState(int state) {
    return state == 1 || state == 2;
}

}  // namespace

CBaseBack* CBaseEpisod::FindBack(const std::wstring& name) {
    for (CBaseBack* back : Backs)
        if (back != nullptr && qmxcore::EqualNoCase(back->GetName(), name))
            return back;
    return nullptr;
}

bool CBaseEpisod::IsActionRunning(const std::wstring& name) {
    return std::find(RunningActions.begin(), RunningActions.end(), name) != RunningActions.end();
}

bool CBaseEpisod::AreBacksDone() {
    return std::all_of(Backs.begin(), Backs.end(), [](CBaseBack* back) {
        return back == nullptr || CurrentUser.LogicSaveInfo.IsEndDone(back->GetName());
    });
}

bool CBaseEpisod::IsEpisodDone() {
    return CurrentUser.LogicSaveInfo.EpisodEnd < 1 && AreBacksDone();
}

bool CBaseEpisod::HasActiveBack() {
    return (Mode >= kModeLevel && Mode <= kModeLevelOut) ||
           (Mode >= kModeDiaryIn && Mode <= kModeDiaryOut) || Mode == kModeGuide ||
           (Mode >= kModeMapIn && Mode <= kModeMapOut);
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

std::vector<CBaseBack*> CBaseEpisod::GetBacks() {
    return Backs;
}

void CBaseEpisod::SetStateChanged() {
    StateChanged = 1;
}

bool CBaseEpisod::IsLeavingBack() {
    return RequestedMode == kModeLevelOut;
}

bool CBaseEpisod::IsSimpleObjectVisible(const std::wstring& prefix, const std::wstring& name) {
    return IsVisibleState(CurrentUser.LogicSaveInfo.GetSimpleState(prefix, name));
}

bool CBaseEpisod::IsComplexObjectVisible(const std::wstring& prefix, const std::wstring& name) {
    return IsVisibleState(CurrentUser.LogicSaveInfo.GetComplexState(prefix, name));
}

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

bool CBaseEpisod::CheckComplexRestCount(const std::wstring& prefix, const std::wstring& name,
                                        int count) {
    return IsVisibleState(CurrentUser.LogicSaveInfo.GetComplexState(prefix, name)) &&
           CurrentUser.LogicSaveInfo.CountKusoks(prefix, name) == count;
}
