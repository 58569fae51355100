// The episode's effects, ambient sounds and scene music: each goes to its own player, and
// nothing happens when the player is missing.
#include "BaseEpisodParts.h"
#include "EngineGlobals.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "qmxgame/GManagerAmbientSound.h"
#include "qmxgame/GManagerSound.h"
#include "qmxgame/GameCore.h"
#include "qmxsound/SoundSystem.h"

namespace {

// StopAll of the ambience players: 0 at once, 1 with each sound's own fade-out.
constexpr int kAtOnce = 0;
constexpr int kWithFade = 1;

}  // namespace

// The sound system is fetched on each call, since the game core may not exist. Asking for the
// state first keeps Stop away from sounds that are not running.
void StopSoundingGlobalAmbients(const std::vector<SGlobalAmbientSound>& sounds, float fade) {
    qmxsound::CSoundSystem* system = mGameCore != nullptr ? mGameCore->GetSoundSystem() : nullptr;
    if (system == nullptr)
        return;
    for (const SGlobalAmbientSound& sound : sounds) {
        const int state = system->GetState(sound.Name);
        if (state == qmxsound::SOUND_PLAY || state == qmxsound::SOUND_PAUSE)
            system->Stop(sound.Name, fade);
    }
}

void CBaseEpisod::PlaySound(const std::wstring& name, float volume, float pan, int loop) {
    if (SoundManager != nullptr)
        SoundManager->PlaySound(name, volume, pan, loop);
}

// Three of the numbers are times side by side, so their order is easy to mix up. fadeOut is given
// now but used later, when StopAll(kWithFade) ends the sound.
void CBaseEpisod::PlayAmbientSound(const std::wstring& name, float volume, float fadeIn, int loop,
                                   float delay, float fadeOut) {
    if (AmbientManager != nullptr)
        AmbientManager->Play(name, volume, fadeIn, loop, delay, fadeOut);
}

void CBaseEpisod::PlayMusik(const std::wstring& name, float volume, float fadeIn, int loop,
                            float delay, float fadeOut) {
    if (MusikManager != nullptr)
        MusikManager->Play(name, volume, fadeIn, loop, delay, fadeOut);
}

// The effects player takes no time step, unlike the two ambience players below.
void CBaseEpisod::UpdateSounds() {
    if (SoundManager != nullptr)
        SoundManager->Update();
}

void CBaseEpisod::UpdateAmbientSounds(float dt) {
    if (AmbientManager != nullptr)
        AmbientManager->Update(dt);
}

void CBaseEpisod::UpdateMusik(float dt) {
    if (MusikManager != nullptr)
        MusikManager->Update(dt);
}

void CBaseEpisod::RestartAmbientSounds() {
    if (AmbientManager != nullptr)
        AmbientManager->Restart();
}

void CBaseEpisod::RestartMusik() {
    if (MusikManager != nullptr)
        MusikManager->Restart();
}

void CBaseEpisod::StopAmbientSound(const std::wstring& name, float fade) {
    if (AmbientManager != nullptr)
        AmbientManager->Stop(name, fade);
}

// Stops one piece of scene music by name. The overload taking a fade and a flag is another matter:
// it stops the chapter's own track.
void CBaseEpisod::StopMusik(const std::wstring& name, float fade) {
    if (MusikManager != nullptr)
        MusikManager->Stop(name, fade);
}

void CBaseEpisod::PauseSounds() {
    if (SoundManager != nullptr)
        SoundManager->Pause();
}

void CBaseEpisod::UnPauseSounds() {
    if (SoundManager != nullptr)
        SoundManager->Resume();
}

void CBaseEpisod::StopSounds() {
    // This player takes a fade time, not the 0 or 1 switch of the ambience players, so 0.0f means
    // no fade.
    if (SoundManager != nullptr)
        SoundManager->StopAll(0.0f);
}

void CBaseEpisod::PauseAmbientSounds() {
    if (AmbientManager != nullptr)
        AmbientManager->Pause();
}

void CBaseEpisod::UnPauseAmbientSounds() {
    if (AmbientManager != nullptr)
        AmbientManager->Resume();
}

// Global ambient sounds are played outside AmbientManager, so they need their own stop. They fade
// over one second even here, where the manager's sounds end at once.
void CBaseEpisod::StopAmbientSounds() {
    if (AmbientManager != nullptr)
        AmbientManager->StopAll(kAtOnce);
    StopSoundingGlobalAmbients(GlobalAmbients, 1.0f);
}

void CBaseEpisod::FadeOutAmbientSounds() {
    if (AmbientManager != nullptr)
        AmbientManager->StopAll(kWithFade);
    StopSoundingGlobalAmbients(GlobalAmbients, 1.0f);
}

void CBaseEpisod::StopAllMusik() {
    if (MusikManager != nullptr)
        MusikManager->StopAll(kAtOnce);
    // The chapter's track is not in MusikManager either. The 0 keeps its index in the player's
    // record, so it can start again later.
    StopMusic(1.0f, 0);
}

// Differs from StopAllMusik only in the scene music, which ends with its own fade-outs; the
// chapter's track fades over one second in both.
void CBaseEpisod::FadeOutMusik() {
    if (MusikManager != nullptr)
        MusikManager->StopAll(kWithFade);
    StopMusic(1.0f, 0);
}

// Quiets both layers: the current back with its scene, then the episode's players, the chapter's
// track and the global ambience. Nothing is unloaded, and without a back the episode's own sounds
// still fade.
void CBaseEpisod::FadeOutSounds() {
    if (CurrentBack != nullptr) {
        CurrentBack->FadeOutAmbientSounds();
        CurrentBack->FadeOutMusik();
        CurrentBack->StopScene();
    }
    if (AmbientManager != nullptr)
        AmbientManager->StopAll(kWithFade);
    if (MusikManager != nullptr)
        MusikManager->StopAll(kWithFade);
    if (SoundManager != nullptr)
        SoundManager->StopAll(0.5f);
    StopMusic(1.0f, 0);
    StopSoundingGlobalAmbients(GlobalAmbients, 1.0f);
}

// Holds the scene, its video objects and the effects. Ambience and music are not touched here;
// PauseAmbientSounds is the separate call for the episode's ambience.
void CBaseEpisod::Pause() {
    if (CurrentBack != nullptr) {
        CurrentBack->PauseScene();
        CurrentBack->PauseVideoObjects();
    }
    if (SoundManager != nullptr)
        SoundManager->Pause();
}

// Resumes exactly what Pause held, in the same order. It acts on the back that is current now, so
// the back should not change between the two calls.
void CBaseEpisod::UnPause() {
    if (CurrentBack != nullptr) {
        CurrentBack->ResumeScene();
        CurrentBack->ResumeVideoObjects();
    }
    if (SoundManager != nullptr)
        SoundManager->Resume();
}
