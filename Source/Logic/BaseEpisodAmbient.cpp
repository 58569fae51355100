// The chapter's global ambient sounds: continuous sounds that span several backs. Each back
// names its volume for a sound; the episode blends every sound towards the volume of the
// back the player is in, lets it fall while the player leaves for a back without it, and
// silences it under a cut-scene.
#include <algorithm>
#include <cmath>

#include "EngineGlobals.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Roliki/BaseRolik.h"
#include "qmxgame/GameCore.h"
#include "qmxsound/SoundSystem.h"

namespace {

// Volumes closer than this count as the same; a sound below it is silent.
constexpr float kVolumeEpsilon = 0.01f;
constexpr float kStopFade = 0.1f;

qmxsound::CSoundSystem* SoundSystem() {
    return mGameCore != nullptr ? mGameCore->GetSoundSystem() : nullptr;
}

bool IsSounding(const qmxsound::CSoundSystem* sound, const std::wstring& name) {
    if (sound == nullptr)
        return false;
    const int state = sound->GetState(name);
    return state == qmxsound::SOUND_PLAY || state == qmxsound::SOUND_PAUSE;
}

// The volume the player's whereabouts ask of one sound.
float WantedVolume(const CBaseEpisod& episod, const std::wstring& name) {
    float volume =
        episod.CurrentBack != nullptr ? episod.CurrentBack->GetGlobalAmbientVolume(name) : 0.0f;
    // A sound the next back does not have fades out while the player leaves.
    if (episod.NextBack != nullptr &&
        episod.NextBack->GetGlobalAmbientVolume(name) < kVolumeEpsilon)
        volume = 0.0f;
    if (episod.Rolik != nullptr)
        volume *= episod.Rolik->VolumeAmbienBack;
    return std::max(volume, 0.0f);
}

}  // namespace

void CBaseEpisod::AddGlobalAmbientSound(const std::wstring& name) {
    const bool known =
        std::any_of(GlobalAmbients.begin(), GlobalAmbients.end(),
                    [&name](const SGlobalAmbientSound& sound) { return sound.Name == name; });
    if (!known)
        GlobalAmbients.push_back({name, 0.0f, 0.0f, 0.0f, 0.0f});
}

void CBaseEpisod::SetGlobalAmbientVolume(const std::wstring& sound, float volume,
                                         const std::wstring& back) {
    if (CBaseBack* found = FindBack(back))
        found->SetGlobalAmbientVolume(sound, volume);
}

void CBaseEpisod::RemoveGlobalAmbient(const std::wstring& sound, const std::wstring& back) {
    if (CBaseBack* found = FindBack(back))
        found->RemoveGlobalAmbient(sound);
}

void CBaseEpisod::UpdateGlobalAmbientSounds(float dt) {
    qmxsound::CSoundSystem* sound = SoundSystem();
    for (SGlobalAmbientSound& record : GlobalAmbients) {
        const float target = WantedVolume(*this, record.Name);
        const bool sounding = IsSounding(sound, record.Name);
        if (std::fabs(record.To - target) > kVolumeEpsilon) {
            record.To = target;
            record.Blend = 0.0f;
            record.From = sounding ? record.Volume : 0.0f;
        } else {
            record.To = target;
        }
        // Falling volumes blend twice as fast.
        record.Blend += record.From > record.To ? 2.0f * dt : dt;
        if (record.Blend > 1.0f) {
            record.Blend = 1.0f;
            record.From = record.To;
        }
        record.Volume = (1.0f - record.Blend) * record.From + record.Blend * record.To;
        if (record.Volume > kVolumeEpsilon) {
            if (sound == nullptr)
                continue;
            if (sounding) {
                sound->SetVolume(record.Name, record.Volume);
            } else {
                // Looped, at the volume reached (a plain play would start at full volume).
                qmxsound::SSoundPlay play;
                play.volume = record.Volume;
                play.loop = 1;
                sound->PlayEx(record.Name, play);
            }
        } else if (sounding) {
            sound->Stop(record.Name, kStopFade);
            record.Volume = 0.0f;
        }
    }
}
