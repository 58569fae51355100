// The chapter's life: attaching its levels, Init or InitFromSave, Start, the frame's Update
// and Render, the save, Stop and Release.
#include <map>

#include "BaseEpisodParts.h"
#include "EngineGlobals.h"
#include "Interface/GamePanel.h"
#include "Levels/ActionRunType.h"
#include "Levels/BaseLevel.h"
#include "Levels/SceneUnload.h"
#include "Logic/BaseEpisod.h"
#include "Logic/KeywordCodes.h"
#include "Logic/StoryLists.h"
#include "MiniGame/BaseMiniGame.h"
#include "Player/SUserInfo.h"
#include "Roliki/BaseRolik.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxgame/GManagerAmbientSound.h"
#include "qmxgame/GManagerSound.h"
#include "qmxgame/GameCore.h"

namespace {

void DeleteSoundManagers(CBaseEpisod& episod) {
    delete episod.SoundManager;
    episod.SoundManager = nullptr;
    delete episod.AmbientManager;
    episod.AmbientManager = nullptr;
    delete episod.MusikManager;
    episod.MusikManager = nullptr;
}

// Each prefix's list gets room for every simple object the episode's actions open, so a
// large list is filled without regrowing it on the way.
void ReserveEpisodSimpleObjects(SLogicSaveInfo& logic) {
    std::map<std::wstring, size_t> opened;
    logic.ActionStore.ForEachCommand([&](const SActionCommand& command) {
        if ((command.verb == AV_Open || command.verb == AV_OpenAlwaysPick) &&
            command.type == AT_Sadanie_simple)
            ++opened[command.par1];
    });
    for (const auto& [prefix, count] : opened)
        logic.ReserveSimple(prefix, count);
}

// Fresh players on the game core; without a core they stay silent.
void RenewSoundManagers(CBaseEpisod& episod) {
    DeleteSoundManagers(episod);
    episod.SoundManager = new qmxgame::CGManagerSound(mGameCore);
    episod.AmbientManager = new qmxgame::CGManagerAmbientSound(mGameCore);
    episod.MusikManager = new qmxgame::CGManagerAmbientSound(mGameCore);
}

void ResetModes(CBaseEpisod& episod) {
    episod.Backs.clear();
    episod.Mode = EM_None;
    episod.RequestedMode = EM_None;
    episod.SavedMode = EM_None;
    episod.FollowUpMode = EM_None;
    episod.HogEntry = 0;
    episod.CurrentBack = nullptr;
    episod.NextBack = nullptr;
}

// Every level named in the store, in the store's order, and every level of that name:
// two levels may share one entry. A level that refuses the episode undoes them all.
bool AttachBacks(CBaseEpisod& episod, bool fromSave) {
    for (const auto& entry : CurrentUser.LogicSaveInfo.SadanieInfos) {
        for (CBaseLevel* level : Levels) {
            if (level == nullptr || !qmxcore::EqualNoCase(level->GetName(), entry.first))
                continue;
            episod.Backs.push_back(level);
            const bool attached =
                fromSave ? level->SetEpisode(&episod, 0) : level->AttachEpisode(&episod, 0);
            if (!attached) {
                episod.Backs.clear();
                return false;
            }
        }
    }
    return true;
}

bool IsBackMode(int mode) {
    return mode == EM_Level || mode == EM_LevelIn || mode == EM_LevelOut || mode == EM_EscMenu ||
           mode == EM_Guide;
}

void LifecycleDepthTestOff() {
    if (mGameCore != nullptr && mGameCore->GetRenderSystem() != nullptr)
        mGameCore->GetRenderSystem()->SetZEnable(0);
}

}  // namespace

CBaseEpisod::~CBaseEpisod() {
    CBaseEpisod::Release();
}

bool CBaseEpisod::Init() {
    const SLogicSaveInfo& store = CurrentUser.LogicSaveInfo;
    EpisodName = store.EpisodName;
    StopMusic(1.0f, 0);
    MusicTracks.clear();
    MusicFrom = MusicTo = MusicBlendTime = MusicBlendElapsed = 1.0f;
    ResetModes(*this);
    DelayedCommands.clear();
    RenewSoundManagers(*this);
    if (GamePanel != nullptr)
        GamePanel->ClearItems();
    ReserveEpisodSimpleObjects(CurrentUser.LogicSaveInfo);
    if (!AttachBacks(*this, false))
        return false;
    if (store.EpisodEnd < 1 && AreBacksDone())
        return false;
    if (GamePanel != nullptr)
        FaderQuad = GamePanel->GetAlphaEkran();
    RunAction(L"a_init", RUN_NORMAL, nullptr, -1);
    return true;
}

bool CBaseEpisod::InitFromSave() {
    const SLogicSaveInfo& store = CurrentUser.LogicSaveInfo;
    if (GamePanel != nullptr)
        GamePanel->SetEpisode(this);
    EpisodName = store.EpisodName;
    DelayedCommands.clear();
    RenewSoundManagers(*this);
    ReserveEpisodSimpleObjects(CurrentUser.LogicSaveInfo);
    // The music tracks stay: the saved track index points into them.
    ResetModes(*this);
    if (!AttachBacks(*this, true))
        return false;
    if (store.EpisodEnd < 1 && AreBacksDone())
        return false;
    if (GamePanel != nullptr)
        FaderQuad = GamePanel->GetAlphaEkran();
    if (store.CurrentBack.empty())
        return true;
    NextBack = FindBack(store.CurrentBack);
    HogEntry = store.CurrentBackHog;
    if (NextBack == nullptr) {
        RequestedMode = EM_None;
        return true;
    }
    SavedMode = EM_LevelIn;
    RequestedMode = EM_LevelIn;
    if (GamePanel != nullptr)
        GamePanel->ReturnCursorItem(0);
    NextBack->RunActionE(L"a_global_ambient", RUN_NORMAL, nullptr, -1);
    return true;
}

bool CBaseEpisod::Start() {
    GlobalAmbients.clear();
    if (GamePanel != nullptr)
        GamePanel->SetEpisode(this);
    StateChanged = 1;
    if (SoundManager != nullptr)
        SoundManager->Reset();
    if (AmbientManager != nullptr)
        AmbientManager->Reset();
    if (MusikManager != nullptr)
        MusikManager->Reset();
    PendingAction.clear();
    RunAction(L"a_episod_start", RUN_NORMAL, nullptr, -1);
    const int index = CurrentUser.MusicIndex;
    if (index >= 0 && index < static_cast<int>(MusicTracks.size())) {
        MusicFrom = MusicTo = CurrentUser.MusicVolume;
        MusicBlendTime = MusicBlendElapsed = 1.0f;
        // A saved track comes back soon after the chapter starts.
        CurrentUser.MusicReplayTime = 3.0f;
    }
    return ApplyMode() != 0;
}

int CBaseEpisod::Update(float dt, qmxgame::CMouseCursor* cursor) {
    UpdateDelayedCommands(dt);
    UpdateGlobalAmbientSounds(dt);
    UpdateMusic(dt);
    return UpdateEpisodMode(*this, dt, cursor);
}

void CBaseEpisod::Render() {
    RenderEpisodMode(*this);
    // A mode requested during the frame takes effect before the next one.
    ApplyMode();
}

int CBaseEpisod::PrepareSave() {
    int result = 0;
    if (HasActiveBack() && CurrentBack != nullptr)
        result = CurrentBack->PrepareSave(EpisodName);
    FlushDelayedCommands();
    // The flushed commands may have started modes again.
    if (HasActiveBack() && CurrentBack != nullptr)
        result = CurrentBack->PrepareSave(EpisodName);
    return result;
}

void CBaseEpisod::Stop() {
    if (IsBackMode(Mode)) {
        if (CurrentBack != nullptr) {
            CurrentBack->StopAll();
            CurrentBack->UnLoad(kUnloadLeft);
        }
        CurrentBack = nullptr;
    } else if (Mode == EM_Rolik) {
        if (Rolik != nullptr) {
            Rolik->StopPlayback(1);
            Rolik->UnLoad(kUnloadLeft);
        }
        LifecycleDepthTestOff();
        Rolik = nullptr;
        LevelRolik = nullptr;
    } else if (Mode == EM_MiniGame) {
        if (MiniGame != nullptr) {
            MiniGame->Close();
            LifecycleDepthTestOff();
            MiniGame->UnLoad(kUnloadLeft);
        } else {
            LifecycleDepthTestOff();
        }
        MiniGame = nullptr;
    }
    if (AmbientManager != nullptr)
        AmbientManager->StopAll(0);
    if (MusikManager != nullptr)
        MusikManager->StopAll(0);
    if (SoundManager != nullptr)
        SoundManager->StopAll(0.0f);
    StopMusic(1.0f, 0);
    StopSoundingGlobalAmbients(GlobalAmbients, 1.0f);
}

void CBaseEpisod::Release() {
    StopMusic(1.0f, 0);
    StopSoundingGlobalAmbients(GlobalAmbients, 1.0f);
    if ((Mode == EM_LevelOut || HasActiveBack()) && CurrentBack != nullptr) {
        CurrentBack->UnLoad(kUnloadLeft);
        CurrentBack->StopAmbientSounds();
        CurrentBack->StopAllMusik();
        CurrentBack->StopScene();
        // The destructor runs Release again, when the levels may be gone already.
        CurrentBack = nullptr;
    }
    // Let go of them too: the destructor's Release may come after their owners are gone.
    if ((Mode == EM_Rolik || Mode == EM_RolikFade) && Rolik != nullptr) {
        Rolik->UnLoad(kUnloadLeft);
        Rolik->StopPlayback(1);
        Rolik = nullptr;
    }
    if (Mode == EM_MiniGame && MiniGame != nullptr) {
        MiniGame->UnLoad(kUnloadLeft);
        MiniGame->Close();
        MiniGame = nullptr;
    }
    DeleteSoundManagers(*this);
}

int CBaseEpisod::GetBackModeType() {
    return CurrentBack != nullptr ? CurrentBack->GetModeType() : 0;
}

int CBaseEpisod::FindInCurrentBack(const std::wstring& name) {
    // Only a level searches its regions; a current back of another kind is never asked.
    auto* level = dynamic_cast<CBaseLevel*>(CurrentBack);
    return level != nullptr ? level->FindInBackOrRegions(name) : 0;
}

bool CBaseEpisod::IsItemMenuMode() {
    return CurrentBack != nullptr && CurrentBack->IsItemMenuMode();
}

void CBaseEpisod::UpdatePaused(float dt) {
    if (Mode != EM_Level)
        return;
    UpdateMusik(dt);
    UpdateAmbientSounds(dt);
    if (CurrentBack != nullptr)
        CurrentBack->UpdateAmbient(dt);
}
