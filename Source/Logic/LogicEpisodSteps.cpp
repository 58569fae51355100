// The parts of the steps that start, set up and finish a chapter or a mini-game, and the
// reset of the story's progress.
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "MiniGame/BaseMiniGame.h"
#include "Player/SUserInfo.h"
#include "Player/UserList.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/WideText.h"

using qmxcore::ELogSeverity;

namespace {

constexpr const char* kLogicEpisodStepsSource = "Source/Logic/Logic";
constexpr uint32_t kLoadFlags = 3;

}  // namespace

// State changes only once Start has succeeded, so a failed start leaves the previous state in
// force.
bool CLogic::StartEpisod() {
    if (Episod == nullptr)
        return false;
    if (Episod->Start()) {
        State = LS_Episod;
        return true;
    }
    qmxcore::LogMessage(ELogSeverity::Error, kLogicEpisodStepsSource, __LINE__, L"Start Episod");
    return false;
}

// An unknown name leaves MiniGame null and State unchanged. Load comes before Start, and neither
// result is examined here.
bool CLogic::StartMiniGame(const std::wstring& name) {
    MiniGame = FindMiniGame(name);
    if (MiniGame == nullptr)
        return false;
    MiniGame->Load(kLoadFlags);
    MiniGame->Start();
    State = LS_MiniGame;
    return true;
}

// Shared first step of InitEpisod and LoadEpisodState. A non-null result also proves that Episod
// exists, which both rely on when they call it unchecked. For an unknown name EpisodName is still
// set, but the user's own EpisodName stays empty. The pointer belongs to EpisodData and dies with
// ClearEpisodData.
const SEpisodData* CLogic::TakeEpisodName(const std::wstring& name) {
    if (Episod == nullptr)
        return nullptr;
    CurrentUser.EpisodName.clear();
    EpisodName = name;
    const SEpisodData* data = FindEpisodData(name);
    if (data != nullptr)
        CurrentUser.EpisodName = name;
    return data;
}

bool CLogic::InitEpisod(const std::wstring& name) {
    const SEpisodData* data = TakeEpisodName(name);
    if (data == nullptr)
        return false;
    // The user gets a copy of the state as loaded and is stored in the list before Init runs, so a
    // failing Init does not undo that.
    CurrentUser.LogicSaveInfo = data->State;
    CurrentUser.Inventory.clear();
    if (UserList != nullptr)
        UserList->AddOrReplace(CurrentUser);
    if (!Episod->Init()) {
        qmxcore::LogMessage(ELogSeverity::Error, kLogicEpisodStepsSource, __LINE__,
                            L"Init Episod %s", name.c_str());
        return false;
    }
    return true;
}

bool CLogic::LoadEpisodState(const std::wstring& name) {
    const SEpisodData* data = TakeEpisodName(name);
    if (data == nullptr)
        return false;
    // The chapter's actions as its files define them, the rest of the state as saved.
    SLogicSaveInfo state = data->State;
    state.AssignKeepActions(CurrentUser.LogicSaveInfo);
    CurrentUser.LogicSaveInfo = std::move(state);
    return Episod->InitFromSave();
}

void CLogic::CalculateEpisod(int index) {
    // Lets callers pass the -1 that ResetProgress and Release store in StepIndex.
    if (index < 0 || index >= static_cast<int>(Steps.size()))
        return;
    const SLogicStep& step = Steps[index];
    if (step.Type != ST_Level || !qmxcore::EqualNoCase(step.NameState, L"CalculateEpisod"))
        return;
    // The chapter's scenes start fresh when a later chapter uses them.
    std::vector<std::wstring> backs;
    GetEpisodBackNames(step.Value, backs);
    for (const std::wstring& back : backs) {
        for (CBaseLevel* level : Levels) {
            if (level != nullptr && level->GetName() == back) {
                level->ClearSaveInfo(0);
                // Only the first level with the name is cleared.
                break;
            }
        }
    }
}

// Forgets the place in the story and what was collected. LogicSaveInfo is not touched here;
// InitEpisod overwrites it when a chapter begins.
void CLogic::ResetProgress() {
    StepIndex = -1;
    EpisodName.clear();
    CurrentUser.EpisodName.clear();
    CurrentUser.StepName.clear();
    CurrentUser.BackSaveInfos.clear();
    CurrentUser.Inventory.clear();
}
