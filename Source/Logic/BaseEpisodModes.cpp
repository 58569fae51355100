// Entering the requested screen mode: a level behind a fade, the fade that leaves it, a
// cut-scene, a mini-game window, or a window over the level.
#include "BaseEpisodParts.h"
#include "Interface/Map.h"
#include "Levels/BaseBack.h"
#include "Levels/SceneUnload.h"
#include "Logic/BaseEpisod.h"
#include "Logic/StoryLists.h"
#include "MiniGame/BaseMiniGame.h"
#include "Player/SUserInfo.h"
#include "Player/UserList.h"
#include "Roliki/BaseRolik.h"
#include "qmxcore/DebugLog.h"
#include "qmxgame/GManagerAmbientSound.h"
#include "qmxgame/GManagerSound.h"

namespace {

// A cut-scene unloads only what it covers of the level.
constexpr uint32_t kUnloadUnderRolik = 2;
// Handed to Load or LoadByName just before Start, for a cut-scene and a mini-game window alike.
constexpr uint32_t kLoadToPlay = 3;
// The fader's alpha moves by dt times this, so a full fade takes 1.0 / 2.0 = 0.5 seconds.
constexpr float kModeFadeSpeed = 2.0f;
constexpr char kBaseEpisodModesSource[] = "Source/Logic/BaseEpisod";

// An item brought back from a hidden-object scene is shown in the level's pop-up.
void HandOverHogItem(CBaseEpisod& episod, CBaseBack& back) {
    // While HogEntry is set the item stays remembered, so it is handed over on the first level
    // entry that finds HogEntry at 0.
    if (episod.HogEntry != 0 || CurrentUser.AfterHogItem.empty())
        return;
    back.QueueItemMenu(CurrentUser.AfterHogItem);
    CurrentUser.SetInventoryItem(CurrentUser.AfterHogItem, 0);
    // Cleared after both calls above, which read the name from this field; once it is empty, the
    // next entry does not show the item again.
    CurrentUser.AfterHogItem.clear();
    CurrentUser.HogHintTimer = 0.0f;
}

// Returns 1 on each path, so the result says only that the request was handled. Whether the level
// was really entered shows in Mode, which is EM_None after a failure.
int EnterLevelIn(CBaseEpisod& episod) {
    episod.CurrentBack = episod.NextBack;
    CBaseBack* back = episod.CurrentBack;
    if (back == nullptr) {
        // The request is dropped along with the mode. If only Mode became EM_None, the two would
        // differ and the next ApplyMode would try the missing back again.
        episod.RequestedMode = EM_None;
        episod.Mode = EM_None;
        return 1;
    }
    // Set before the back loads and enters, because EnterBack may reach StartRolik, which calls
    // ApplyMode again. With Mode already at LevelIn, that inner call sees a real change to the
    // cut-scene and carries it out.
    episod.Mode = EM_LevelIn;
    back->Load(1);
    // A back remembered as a hidden-object scene is entered as one.
    if (back->EnterBack(episod.HogEntry != 0 ? 9 : 1) == 0) {
        // LevelIn stays requested: the next ApplyMode tries again.
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kBaseEpisodModesSource, __LINE__,
                            L"Start level %s", back->GetName().c_str());
        back->UnLoad(kUnloadLeft);
        episod.Mode = EM_None;
        return 1;
    }
    if (Map != nullptr)
        Map->SetCurrentLocation(back->GetXmlPath());
    // A cut-scene the entry started itself goes first.
    if (episod.RequestedMode != EM_Rolik) {
        HandOverHogItem(episod, *back);
        // A cut-scene interrupted by a save is played again.
        if (!CurrentUser.PendingRolik.empty())
            episod.StartRolik(CurrentUser.PendingRolik, 0, 0);
    }
    episod.FadeIn(kModeFadeSpeed);
    // Copied from the request instead of written as EM_LevelIn. After a plain entry it is LevelIn,
    // but a StartRolik made on the way has changed the request to EM_Rolik, and that mode must
    // stand.
    episod.Mode = episod.RequestedMode;
    return 1;
}

// Only starts the leaving: the back stays loaded and drawn under the fade. UpdateLevelOut unloads
// it when the fade ends and goes on to SavedMode.
void EnterLevelOut(CBaseEpisod& episod) {
    episod.FadeOut(kModeFadeSpeed);
    if (episod.CurrentBack != nullptr) {
        episod.CurrentBack->FadeOutAmbientSounds();
        episod.CurrentBack->FadeOutMusik();
    }
    episod.Mode = EM_LevelOut;
}

// Ambience and effects stop in any case; keepMusic spares the back's music, the scene music player
// and the chapter's track together.
void SilenceForRolik(CBaseEpisod& episod, bool keepMusic) {
    if (episod.CurrentBack != nullptr) {
        episod.CurrentBack->StopAmbientSounds();
        if (!keepMusic)
            episod.CurrentBack->StopAllMusik();
    }
    if (episod.AmbientManager != nullptr)
        episod.AmbientManager->StopAll(1);
    if (!keepMusic && episod.MusikManager != nullptr)
        episod.MusikManager->StopAll(1);
    if (episod.SoundManager != nullptr)
        episod.SoundManager->StopAll(0.5f);
    // The 0 keeps the track's index in the player's record, so UpdateMusic can bring the same
    // track back later.
    if (!keepMusic)
        episod.StopMusic(3.0f, 0);
}

// Mode becomes EM_Rolik on all paths, even with no cut-scene or after a failed load. It then
// equals the request, so ApplyMode does not repeat the load on each call.
void EnterRolik(CBaseEpisod& episod) {
    CBaseRolik* rolik = episod.Rolik;
    if (rolik == nullptr) {
        episod.Mode = EM_Rolik;
        return;
    }
    if (episod.CurrentBack != nullptr)
        episod.CurrentBack->UnLoad(kUnloadUnderRolik);
    if (rolik->IsLoaded() != 0) {
        rolik->Load(kLoadToPlay);
    } else if (rolik->LoadByName(kLoadToPlay) < 0) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kBaseEpisodModesSource, __LINE__,
                            L"Load rolik %s", rolik->GetName().c_str());
        episod.Mode = EM_Rolik;
        return;
    }
    // Written for each cut-scene that loads, so a pointer from an earlier one does not linger when
    // this one has HideOnLevel at 0.
    LevelRolik = rolik->HideOnLevel != 0 ? rolik : nullptr;
    episod.FadeIn(kModeFadeSpeed);
    // Comes before Start, since StopAll would also cut sounds that Start had begun.
    SilenceForRolik(episod, rolik->KeepMusic != 0);
    // Saved now, so a game left during the cut-scene shows it again.
    CurrentUser.PendingRolik = rolik->GetName();
    if (UserList != nullptr)
        UserList->AddOrReplace(CurrentUser);
    if (rolik->Start() < 0)
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kBaseEpisodModesSource, __LINE__,
                            L"Start rolik %s", rolik->GetName().c_str());
    episod.Mode = EM_Rolik;
}

// A missing window or a failed Start still ends in EM_MiniGame, but then the running sounds are
// left as they are.
void EnterMiniGame(CBaseEpisod& episod) {
    CBaseMiniGame* window = episod.MiniGame;
    if (window != nullptr) {
        window->Load(kLoadToPlay);
        if (window->Start() < 0) {
            qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kBaseEpisodModesSource, __LINE__,
                                L"Start minigame %s", window->GetName().c_str());
        } else {
            if (window->StopsAmbientSounds() && episod.AmbientManager != nullptr)
                episod.AmbientManager->StopAll(1);
            if (episod.SoundManager != nullptr)
                episod.SoundManager->StopAll(0.5f);
        }
    }
    episod.Mode = EM_MiniGame;
}

}  // namespace

// Returns 0 when the request already equals the mode and 1 when a change was handled. It can be
// entered again from inside itself: entering a level may start a cut-scene, which applies its own
// mode.
int CBaseEpisod::ApplyMode() {
    if (RequestedMode == Mode)
        return 0;
    // Done before the switch, so the old window is unloaded before the new mode loads anything.
    if (Mode == EM_MiniGame && MiniGame != nullptr)
        MiniGame->UnLoad(kUnloadLeft);
    EEpisodWindow window;
    EWindowStage stage;
    switch (RequestedMode) {
        case EM_LevelIn:
            return EnterLevelIn(*this);
        case EM_LevelOut:
            EnterLevelOut(*this);
            return 1;
        case EM_Rolik:
            EnterRolik(*this);
            return 1;
        case EM_MiniGame:
            EnterMiniGame(*this);
            return 1;
        default:
            break;
    }
    // window and stage have no value until FindWindowMode returns true, so it must stay first in
    // the condition. The shown and closing stages open nothing and only change Mode.
    if (FindWindowMode(RequestedMode, window, stage) && stage == EWindowStage::Opening)
        OpenEpisodWindow(window, *this);
    Mode = RequestedMode;
    return 1;
}
