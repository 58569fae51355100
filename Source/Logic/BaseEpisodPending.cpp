// What waits for the screen modes, the cut-scene player, the mini-game windows, the
// chapter's music and global ambience and the hidden-object lines: each records its call
// for tests (GetRecordedCalls, once switched on) and does the least that keeps a chapter playable
// without them. A level is entered without loading it and without a fade; the fader itself is
// whole.
#include <algorithm>

#include "BaseEpisodParts.h"
#include "Interface/GamePanel.h"
#include "Levels/ActionRunType.h"
#include "Levels/BaseBack.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "qmxcore/Format.h"
#include "qmxgame/GManagerAmbientSound.h"
#include "qmxgame/GManagerSound.h"
#include "qmxgame/StaticObject3D.h"

namespace {

// Runs and draws one frame of the episode's current mode, moves the fader, and takes the requests
// that change the mode. A request writes RequestedMode, often with SavedMode as the mode to go to
// afterwards, and ApplyMode turns it into Mode, on which both the update and the drawing branch.
// Leaving a level takes many frames: the fade runs first, then the back is prepared for saving and
// unloaded, and SavedMode becomes the next request. SavedMode must therefore be set before that
// fade ends.
constexpr uint32_t kUnloadLeft = 3;

void RunPendingAction(CBaseEpisod& episod) {
    if (episod.PendingAction.empty())
        return;
    // The name is copied and the field emptied before the action runs, so an action that sets
    // PendingAction itself leaves the new name for a later frame instead of having it wiped.
    const std::wstring name = episod.PendingAction;
    episod.PendingAction.clear();
    episod.RunAction(name, RUN_NORMAL, nullptr, -1);
}

void UpdateModeSounds(CBaseEpisod& episod, float dt) {
    episod.UpdateAmbientSounds(dt);
    episod.UpdateMusik(dt);
    episod.UpdateSounds();
}

// Sounds are updated before the test for a back, so they go on even with no level. The pending
// action runs ahead of the back's own update, which therefore already sees its effects in the same
// frame.
int UpdateLevel(CBaseEpisod& episod, float dt, qmxgame::CMouseCursor* cursor) {
    UpdateModeSounds(episod, dt);
    CBaseBack* back = episod.CurrentBack;
    if (back == nullptr)
        return 0;
    RunPendingAction(episod);
    const int result = back->Update(dt, cursor);
    // The flag gathers all changes since the last check into one OnStateChanged call, made after
    // the back's update so that changes from this frame are included.
    if (episod.StateChanged != 0) {
        back->OnStateChanged();
        episod.StateChanged = 0;
    }
    // A nonzero result from the back puts off the end-of-chapter test to a later frame.
    if (result != 0 || !episod.IsEpisodDone())
        return 0;
    if (episod.AmbientManager != nullptr)
        episod.AmbientManager->StopAll(1);
    if (episod.MusikManager != nullptr)
        episod.MusikManager->StopAll(1);
    if (episod.SoundManager != nullptr)
        episod.SoundManager->StopAll(0.5f);
    episod.RunAction(L"end_episod", RUN_NORMAL, nullptr, -1);
    // Set after end_episod has run, so these values win over a mode the action may have requested.
    // With SavedMode at EM_None the fade leads to no mode at all, and UpdateEpisodMode then
    // returns 1.
    episod.RequestedMode = EM_LevelOut;
    episod.SavedMode = EM_None;
    if (GamePanel != nullptr)
        GamePanel->ReturnCursorItem(0);
    episod.ApplyMode();
    return 0;
}

// During the fade the scene moves through UpdateScene, not the full Update that a level in play
// gets. The cast gives null for no back or one of another kind, and the fade goes on without it.
// At its end EM_Level is only requested; Mode changes at the next ApplyMode.
int UpdateLevelIn(CBaseEpisod& episod, float dt, qmxgame::CMouseCursor* cursor) {
    RunPendingAction(episod);
    if (auto* level = dynamic_cast<CBaseLevel*>(episod.CurrentBack))
        level->UpdateScene(dt, cursor);
    // (a cut-scene over the level joins here)
    if (!episod.UpdateFade(dt))
        episod.RequestedMode = EM_Level;
    episod.UpdateMusik(dt);
    episod.UpdateAmbientSounds(dt);
    episod.UpdateSounds();
    return 0;
}

int UpdateLevelOut(CBaseEpisod& episod, float dt) {
    UpdateModeSounds(episod, dt);
    if (episod.UpdateFade(dt))
        return 0;
    // (the profile is written here once the step engine lands)
    if (episod.CurrentBack != nullptr) {
        // Must come before UnLoad, while the back still holds its loaded state.
        episod.CurrentBack->PrepareSave();
        episod.CurrentBack->UnLoad(kUnloadLeft);
    }
    // SavedMode is used once and then reset. If it was EM_MiniGame, that window comes next; a
    // later leave that sets no target ends in EM_None.
    episod.RequestedMode = episod.SavedMode;
    episod.SavedMode = EM_None;
    episod.ApplyMode();
    return 0;
}

}  // namespace

// The result tells the caller what to do: 0 to carry on, 1 when there is no mode, 2 for the Esc
// menu and 3 for the guide.
int UpdateEpisodMode(CBaseEpisod& episod, float dt, qmxgame::CMouseCursor* cursor) {
    switch (episod.Mode) {
        case EM_None:
            return 1;
        case EM_Level:
            return UpdateLevel(episod, dt, cursor);
        case EM_LevelIn:
            return UpdateLevelIn(episod, dt, cursor);
        case EM_LevelOut:
            return UpdateLevelOut(episod, dt);
        case EM_EscMenu:
            // The menu mode asks for its own end in the same frame as it reports 2. Opened from
            // EM_Level, it requests EM_Level here, so play resumes at the next ApplyMode.
            episod.RequestedMode = episod.SavedMode;
            return 2;
        case EM_Guide:
            episod.RequestedMode = episod.SavedMode;
            return 3;
        default:
            // (cut-scenes, mini-games and the windows land with their players)
            return 0;
    }
}

void RenderEpisodMode(CBaseEpisod& episod) {
    CBaseBack* back = episod.CurrentBack;
    switch (episod.Mode) {
        case EM_Level:
            if (back != nullptr)
                back->Render();
            break;
        case EM_LevelIn:
        case EM_LevelOut:
        case EM_RolikFade:
            if (back != nullptr)
                back->Render();
            // Drawn after the back, so the fader's quad covers it.
            episod.RenderFade();
            break;
        case EM_EscMenu:
        case EM_Guide:
            // The level is drawn behind the menu or guide only if it was in play when they opened,
            // not when they were opened from a fade.
            if (episod.SavedMode == EM_Level && back != nullptr)
                back->Render();
            break;
        default:
            break;
    }
}

// Starts fully covered and clears over 1 / speed seconds. The speed must be above zero, or the
// alpha never reaches its end and UpdateFade reports a running fade for good.
void CBaseEpisod::FadeIn(float speed) {
    FaderDirection = -1;
    FaderSpeed = speed;
    FaderAlpha = 1.0f;
    if (FaderQuad != nullptr)
        FaderQuad->SetAlpha(1.0f);
}

// The reverse of FadeIn. A fade still running is dropped and the alpha jumps to 0.
void CBaseEpisod::FadeOut(float speed) {
    FaderDirection = 1;
    FaderSpeed = speed;
    FaderAlpha = 0.0f;
    if (FaderQuad != nullptr)
        FaderQuad->SetAlpha(0.0f);
}

// True while the fade still runs; the call that reaches the end already returns false, as do calls
// with no fade. After FadeIn(2.0) with dt 0.25 the alpha goes 1.0, 0.5, 0.0, and the second call
// returns false.
bool CBaseEpisod::UpdateFade(float dt) {
    if (FaderDirection == 0)
        return false;
    if (FaderDirection > 0) {
        FaderAlpha += dt * FaderSpeed;
        if (FaderAlpha >= 1.0f) {
            FaderAlpha = 1.0f;
            FaderDirection = 0;
        }
    } else {
        FaderAlpha -= dt * FaderSpeed;
        if (FaderAlpha <= 0.0f) {
            FaderAlpha = 0.0f;
            FaderDirection = 0;
        }
    }
    if (FaderQuad != nullptr)
        FaderQuad->SetAlpha(FaderAlpha);
    return FaderDirection != 0;
}

// The direction is 0 once a fade ends, so the quad is not drawn after a finished FadeOut even
// though its alpha stays at 1.
void CBaseEpisod::RenderFade() {
    if (FaderDirection != 0 && FaderQuad != nullptr)
        FaderQuad->Render();
}

int CBaseEpisod::ApplyMode() {
    if (RequestedMode == Mode)
        return 0;
    RecordCall(qmxcore::FormatWide(L"ApplyMode %d", RequestedMode));
    if (RequestedMode == EM_LevelIn) {
        CurrentBack = NextBack;
        if (CurrentBack == nullptr) {
            // Both fields are set so that they match; otherwise the next ApplyMode would try to
            // enter the missing back again.
            RequestedMode = EM_None;
            Mode = EM_None;
            return 1;
        }
        Mode = EM_LevelIn;
        CurrentBack->Load(1);
        // A back remembered as a hidden-object scene is entered as one.
        if (CurrentBack->EnterBack(HogEntry != 0 ? 9 : 1) == 0) {
            // LevelIn stays requested: the next ApplyMode tries again.
            qmxcore::LogMessage(qmxcore::ELogSeverity::Error, "Source/Logic/BaseEpisod", __LINE__,
                                L"Start level %s", CurrentBack->GetName().c_str());
            // Undoes the Load above, so the next try starts from an unloaded back.
            CurrentBack->UnLoad(kUnloadLeft);
            Mode = EM_None;
            return 1;
        }
        // (the map window, the item handed over from a hidden-object scene, the fader and
        // a cut-scene interrupted by a save join with the episode's fades)
        return 1;
    }
    Mode = RequestedMode;
    return 1;
}

bool CBaseEpisod::StartMiniGame(const std::wstring& name) {
    RecordCall(qmxcore::FormatWide(L"StartMiniGame %s", name));
    return false;
}

void CBaseEpisod::StartRolik(const std::wstring& name, int fadeFirst, int keepMusic) {
    RecordCall(qmxcore::FormatWide(L"StartRolik %s %d %d", name, fadeFirst, keepMusic));
}

bool CBaseEpisod::OpenEscMenu() {
    RecordCall(L"OpenEscMenu");
    // Keeps the mode in force, not the one requested, as the place to return to. Mode itself does
    // not change until ApplyMode runs.
    SavedMode = Mode;
    RequestedMode = EM_EscMenu;
    return true;
}

bool CBaseEpisod::OpenGuide() {
    RecordCall(L"OpenGuide");
    SavedMode = Mode;
    RequestedMode = EM_Guide;
    return true;
}

bool CBaseEpisod::RestoreSavedMode() {
    RecordCall(L"RestoreSavedMode");
    RequestedMode = SavedMode;
    return true;
}

bool CBaseEpisod::CanOpenMenu() {
    RecordCall(L"CanOpenMenu");
    return false;
}

bool CBaseEpisod::RunHintClickAction() {
    RecordCall(L"RunHintClickAction");
    return false;
}

int CBaseEpisod::OnHintButton() {
    RecordCall(L"OnHintButton");
    return 0;
}

bool CBaseEpisod::OnPanelObject(const std::wstring& item, const qmxmath::Vec3& point) {
    RecordCall(qmxcore::FormatWide(L"OnPanelObject %s %g %g %g", item, point.x, point.y, point.z));
    return false;
}

void CBaseEpisod::OpenDiary() {
    RecordCall(L"OpenDiary");
}

void CBaseEpisod::CloseDiary() {
    RecordCall(L"CloseDiary");
}

void CBaseEpisod::OpenMap() {
    RecordCall(L"OpenMap");
}

void CBaseEpisod::CloseMap() {
    RecordCall(L"CloseMap");
}

void CBaseEpisod::OpenLibrary() {
    RecordCall(L"OpenLibrary");
}

void CBaseEpisod::CloseLibrary() {
    RecordCall(L"CloseLibrary");
}

void CBaseEpisod::AddMusic(const std::wstring& name) {
    RecordCall(qmxcore::FormatWide(L"AddMusic %s", name));
    // Order matters, because the player's record names a track by its index in this list. A name
    // added twice is kept twice.
    MusicTracks.push_back(name);
}

void CBaseEpisod::PlayMusic(const std::wstring& name, int value) {
    RecordCall(qmxcore::FormatWide(L"PlayMusic %s %d", name, value));
}

// Once a frame: not recorded.
void CBaseEpisod::UpdateMusic(float /*dt*/) {}

void CBaseEpisod::StopMusic(float fade, int forget) {
    RecordCall(qmxcore::FormatWide(L"StopMusic %g %d", fade, forget));
}

void CBaseEpisod::SetMusicVolume(float volume, float time) {
    RecordCall(qmxcore::FormatWide(L"SetMusicVolume %g %g", volume, time));
}

// The name is compared exactly, case included. Adding a known sound again leaves its entry and
// values untouched.
void CBaseEpisod::AddGlobalAmbientSound(const std::wstring& name) {
    RecordCall(qmxcore::FormatWide(L"AddGlobalAmbientSound %s", name));
    const bool known =
        std::any_of(GlobalAmbients.begin(), GlobalAmbients.end(),
                    [&name](const SGlobalAmbientSound& sound) { return sound.Name == name; });
    if (!known)
        GlobalAmbients.push_back({name, 0.0f, 0.0f, 0.0f, 0.0f});
}

void CBaseEpisod::SetGlobalAmbientVolume(const std::wstring& sound, float volume,
                                         const std::wstring& back) {
    RecordCall(qmxcore::FormatWide(L"SetGlobalAmbientVolume %s %g %s", sound, volume, back));
}

void CBaseEpisod::RemoveGlobalAmbient(const std::wstring& sound, const std::wstring& back) {
    RecordCall(qmxcore::FormatWide(L"RemoveGlobalAmbient %s %s", sound, back));
}

// Once a frame: not recorded.
void CBaseEpisod::UpdateGlobalAmbientSounds(float /*dt*/) {}

