// The chapter's frame in each screen mode, and what ends a cut-scene or a mini-game.
#include "BaseEpisodParts.h"
#include "EngineGlobals.h"
#include "Interface/GamePanel.h"
#include "Levels/ActionRunType.h"
#include "Levels/BaseBack.h"
#include "Levels/BaseLevel.h"
#include "Levels/SceneUnload.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "MiniGame/BaseMiniGame.h"
#include "Player/SUserInfo.h"
#include "Player/UserList.h"
#include "Roliki/BaseRolik.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/GManagerAmbientSound.h"
#include "qmxgame/GManagerSound.h"
#include "qmxgame/GameCore.h"

namespace {

// A back of this file marks the player's record when a cut-scene ends on it.
constexpr wchar_t kBack19Path[] = L"Data\\Level\\Back_19.xml";

// Runs the action left by an earlier step, such as the end of a cut-scene, once a level is
// updating.
void RunPendingAction(CBaseEpisod& episod) {
    if (episod.PendingAction.empty())
        return;
    // The name is copied and the field cleared before the run, so an action that sets a new
    // pending one does not have it wiped afterwards.
    const std::wstring name = episod.PendingAction;
    episod.PendingAction.clear();
    episod.RunAction(name, RUN_NORMAL, nullptr, -1);
}

void UpdateModeSounds(CBaseEpisod& episod, float dt) {
    episod.UpdateAmbientSounds(dt);
    episod.UpdateMusik(dt);
    episod.UpdateSounds();
}

void ModeDepthTestOff() {
    if (mGameCore != nullptr && mGameCore->GetRenderSystem() != nullptr)
        mGameCore->GetRenderSystem()->SetZEnable(0);
}

void UpdateSceneAndZoom(CBaseEpisod& episod, float dt, qmxgame::CMouseCursor* cursor) {
    if (auto* level = dynamic_cast<CBaseLevel*>(episod.CurrentBack))
        level->UpdateSceneAndZoom(dt, cursor);
}

// Runs the level's frame, then checks whether the chapter is over. The chapter ends only if the
// back's Update returned 0 and IsEpisodDone agrees.
int UpdateLevel(CBaseEpisod& episod, float dt, qmxgame::CMouseCursor* cursor) {
    UpdateModeSounds(episod, dt);
    CBaseBack* back = episod.CurrentBack;
    if (back == nullptr)
        return 0;
    RunPendingAction(episod);
    const int result = back->Update(dt, cursor);
    if (episod.StateChanged != 0) {
        back->OnStateChanged();
        // Cleared after the call, so a flag set during OnStateChanged does not bring a second one.
        episod.StateChanged = 0;
    }
    if (result != 0 || !episod.IsEpisodDone())
        return 0;
    if (episod.AmbientManager != nullptr)
        episod.AmbientManager->StopAll(1);
    if (episod.MusikManager != nullptr)
        episod.MusikManager->StopAll(1);
    if (episod.SoundManager != nullptr)
        episod.SoundManager->StopAll(0.5f);
    episod.RunAction(L"end_episod", RUN_NORMAL, nullptr, -1);
    // Set after "end_episod" has run, so it replaces a mode that action may have requested.
    episod.RequestedMode = EM_LevelOut;
    // UpdateLevelOut goes on to the saved mode. EM_None there makes UpdateEpisodMode return 1 once
    // the fade is over.
    episod.SavedMode = EM_None;
    if (GamePanel != nullptr)
        GamePanel->ReturnCursorItem(0);
    episod.ApplyMode();
    return 0;
}

int UpdateLevelIn(CBaseEpisod& episod, float dt, qmxgame::CMouseCursor* cursor) {
    RunPendingAction(episod);
    if (auto* level = dynamic_cast<CBaseLevel*>(episod.CurrentBack))
        level->UpdateScene(dt, cursor);
    // The cut-scene over the level is updated without a cursor.
    if (LevelRolik != nullptr)
        LevelRolik->Update(dt, nullptr);
    // The request is taken up by the ApplyMode at the end of Render.
    if (!episod.UpdateFade(dt))
        episod.RequestedMode = EM_Level;
    episod.UpdateMusik(dt);
    episod.UpdateAmbientSounds(dt);
    episod.UpdateSounds();
    return 0;
}

// The scene and sounds keep running while the screen darkens. The saving and unloading below wait
// for the step that ends the fade.
int UpdateLevelOut(CBaseEpisod& episod, float dt, qmxgame::CMouseCursor* cursor) {
    UpdateSceneAndZoom(episod, dt, cursor);
    UpdateModeSounds(episod, dt);
    if (episod.UpdateFade(dt))
        return 0;
    // The profile is written behind the black, before the level lets go of its state.
    if (UserList != nullptr && !CurrentUser.Name.empty()) {
        // Goes before AddOrReplace, so the list receives the record as it stands after SaveGame.
        if (Logic != nullptr)
            Logic->SaveGame(0);
        UserList->AddOrReplace(CurrentUser);
    }
    if (episod.CurrentBack != nullptr) {
        episod.CurrentBack->PrepareSave(episod.EpisodName);
        episod.CurrentBack->UnLoad(kUnloadLeft);
    }
    // SavedMode holds the mode to follow. It is read before it is cleared, and ApplyMode comes
    // last to act on the request.
    episod.RequestedMode = episod.SavedMode;
    episod.SavedMode = EM_None;
    episod.ApplyMode();
    return 0;
}

// Chooses where to go from the store's current back: none gives EM_None, a cut-scene playing over
// a level goes straight on in EM_Level, and otherwise the level is entered through EM_LevelIn. The
// local pointer keeps the cut-scene reachable for its name and unloading until the episode lets go
// of it.
void EndRolik(CBaseEpisod& episod) {
    CBaseRolik* rolik = episod.Rolik;
    episod.NextBack = episod.FindBack(CurrentUser.LogicSaveInfo.CurrentBack);
    if (episod.NextBack == nullptr) {
        episod.RequestedMode = EM_None;
    } else if (LevelRolik != nullptr && episod.CurrentBack != nullptr) {
        // The level goes on at once under the cut-scene that plays on over it, with the
        // effects the cut-scene's start unloaded built again: no entry follows to load them.
        episod.CurrentBack->Load(1);
        episod.CurrentBack->SetWorldMatrixAll();
        episod.Mode = EM_Level;
        episod.RequestedMode = EM_Level;
        episod.SavedMode = EM_None;
    } else {
        episod.RequestedMode = EM_LevelIn;
        episod.SavedMode = EM_None;
    }
    // While LevelRolik is set the cut-scene still plays over the level, so it is not unloaded
    // here.
    if (LevelRolik == nullptr)
        rolik->UnLoad(kUnloadLeft);
    // For a cut-scene named "x" this leaves "a_end_rolik_x", which RunPendingAction runs in the
    // next EM_LevelIn or EM_Level update.
    episod.PendingAction = L"a_end_rolik_" + rolik->GetName();
    CurrentUser.PendingRolik.clear();
    episod.Rolik = nullptr;
    if (episod.CurrentBack != nullptr) {
        episod.CurrentBack->RestartAmbientSounds();
        episod.CurrentBack->RestartMusik();
    }
    if (episod.AmbientManager != nullptr)
        episod.AmbientManager->Restart();
    if (episod.MusikManager != nullptr)
        episod.MusikManager->Restart();
    // Tests the back that was current during the cut-scene, not the NextBack found above.
    if (episod.CurrentBack != nullptr && episod.CurrentBack->GetXmlPath() == kBack19Path)
        CurrentUser.Back19RolikFlag = 1;
}

int UpdateRolik(CBaseEpisod& episod, float dt, qmxgame::CMouseCursor* cursor) {
    // The result is not needed: the cut-scene's own IsFinished ends this mode, not the fade.
    episod.UpdateFade(dt);
    if (episod.Rolik == nullptr)
        return 0;
    episod.Rolik->Update(dt, cursor);
    if (episod.Rolik->IsFinished())
        EndRolik(episod);
    return 0;
}

// Needs a mini-game to be set, which UpdateMiniGame checks. The window is asked for its state and
// name first and unloaded last.
void EndMiniGame(CBaseEpisod& episod) {
    CBaseMiniGame* window = episod.MiniGame;
    ModeDepthTestOff();
    const SLogicSaveInfo& store = CurrentUser.LogicSaveInfo;
    episod.NextBack = episod.FindBack(store.CurrentBack);
    episod.HogEntry = store.CurrentBackHog;
    if (episod.NextBack != nullptr) {
        episod.RequestedMode = EM_LevelIn;
        episod.SavedMode = EM_None;
    } else {
        episod.RequestedMode = EM_None;
    }
    // Runs after the next mode is requested, so a request made by this action is not overwritten
    // here.
    if (window->IsComplete())
        episod.RunAction(L"del_mini_" + window->GetName(), RUN_NORMAL, nullptr, -1);
    if (window->StopsAmbientSounds() && episod.AmbientManager != nullptr)
        episod.AmbientManager->Restart();
    window->UnLoad(kUnloadLeft);
    episod.MiniGame = nullptr;
}

int UpdateMiniGame(CBaseEpisod& episod, float dt, qmxgame::CMouseCursor* cursor) {
    CBaseMiniGame* window = episod.MiniGame;
    if (window == nullptr)
        return 0;
    // Ambient sounds stand still under a window that stops them; EndMiniGame restarts them under
    // the same test.
    if (!window->StopsAmbientSounds())
        episod.UpdateAmbientSounds(dt);
    episod.UpdateMusik(dt);
    window->Update(dt, cursor);
    if (window->IsClosed())
        EndMiniGame(episod);
    return 0;
}

int UpdateRolikFade(CBaseEpisod& episod, float dt, qmxgame::CMouseCursor* cursor) {
    UpdateSceneAndZoom(episod, dt, cursor);
    UpdateModeSounds(episod, dt);
    // Entered by the ApplyMode that ends the frame.
    if (!episod.UpdateFade(dt))
        episod.RequestedMode = EM_Rolik;
    return 0;
}

}  // namespace

// Returns 1 when no mode is left, 2 for the Esc menu and 3 for the guide. The other cases of the
// switch give 0, and a window mode passes on the result of UpdateWindowMode.
int UpdateEpisodMode(CBaseEpisod& episod, float dt, qmxgame::CMouseCursor* cursor) {
    switch (episod.Mode) {
        case EM_None:
            return 1;
        case EM_Level:
            return UpdateLevel(episod, dt, cursor);
        case EM_LevelIn:
            return UpdateLevelIn(episod, dt, cursor);
        case EM_LevelOut:
            return UpdateLevelOut(episod, dt, cursor);
        case EM_Rolik:
            return UpdateRolik(episod, dt, cursor);
        case EM_MiniGame:
            return UpdateMiniGame(episod, dt, cursor);
        case EM_RolikFade:
            return UpdateRolikFade(episod, dt, cursor);
        case EM_EscMenu:
            // The way back is requested in the same frame that reports the menu, so the mode
            // underneath is already set as the next one.
            episod.RequestedMode = episod.SavedMode;
            return 2;
        case EM_Guide:
            episod.RequestedMode = episod.SavedMode;
            return 3;
        default:
            break;
    }
    EEpisodWindow window;
    EWindowStage stage;
    // Modes that are neither in the switch nor known as windows do nothing and give 0.
    if (FindWindowMode(episod.Mode, window, stage))
        return UpdateWindowMode(episod, window, stage, dt, cursor);
    return 0;
}
