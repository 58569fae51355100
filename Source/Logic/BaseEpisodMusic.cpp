// The chapter's music tracks: one plays at a time, its volume blends towards a target, and
// a track that has ended comes back only after a long silence, when the player enters a
// level with something left to do.
#include "EngineGlobals.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Player/SUserInfo.h"
#include "qmxgame/GameCore.h"
#include "qmxsound/SoundSystem.h"

namespace {

// Seconds of silence before a track that ended may start again.
constexpr float kReplaySilence = 210.0f;
// A new track takes over while the old one fades out over this long.
constexpr float kTrackChangeFade = 3.0f;

qmxsound::CSoundSystem* SoundSystem() {
    return mGameCore != nullptr ? mGameCore->GetSoundSystem() : nullptr;
}

// Starts the track at the volume given (a plain play would start it at full volume).
void PlayAt(qmxsound::CSoundSystem& sound, const std::wstring& name, float volume) {
    qmxsound::SSoundPlay play;
    play.volume = volume;
    sound.PlayEx(name, play);
}

bool IsMusicSounding(const qmxsound::CSoundSystem& sound, const std::wstring& name) {
    const int state = sound.GetState(name);
    return state == qmxsound::SOUND_PLAY || state == qmxsound::SOUND_PAUSE;
}

// The track the player's record names, or null when the index is outside the list.
const std::wstring* CurrentTrack(const CBaseEpisod& episod) {
    const int index = CurrentUser.MusicIndex;
    if (index < 0 || index >= static_cast<int>(episod.MusicTracks.size()))
        return nullptr;
    return &episod.MusicTracks[static_cast<size_t>(index)];
}

// How far the running blend has come, 0..1.
float BlendPart(const CBaseEpisod& episod) {
    if (episod.MusicBlendTime <= 0.0f)
        return 1.0f;
    const float k = episod.MusicBlendElapsed / episod.MusicBlendTime;
    return k < 1.0f ? k : 1.0f;
}

// Whether the level being entered has something left to do. The search is costly, so its
// answer is kept until a find, a use or another state change, or the next entry.
bool EnteredLevelHasWork(CBaseEpisod& episod) {
    CBaseEpisod::SMusicWorkAnswer& work = episod.MusicWork;
    if (!work.known || work.back != episod.CurrentBack || work.changes != episod.WorkChanges) {
        work.answer = episod.CurrentBack->HasHintTargetsNow();
        work.back = episod.CurrentBack;
        work.changes = episod.WorkChanges;
        work.known = true;
    }
    return work.answer != 0;
}

}  // namespace

void CBaseEpisod::AddMusic(const std::wstring& name) {
    MusicTracks.push_back(name);
}

void CBaseEpisod::PlayMusic(const std::wstring& name, int /*value*/) {
    qmxsound::CSoundSystem* sound = SoundSystem();
    if (const std::wstring* track = CurrentTrack(*this); track != nullptr && sound != nullptr)
        sound->Stop(*track, kTrackChangeFade);
    for (size_t i = 0; i < MusicTracks.size(); ++i) {
        if (MusicTracks[i] != name)
            continue;
        if (sound != nullptr)
            PlayAt(*sound, name, 1.0f);
        CurrentUser.MusicReplayTime = kReplaySilence;
        CurrentUser.MusicIndex = static_cast<int32_t>(i);
        MusicFrom = MusicTo = MusicBlendElapsed = MusicBlendTime = 1.0f;
        CurrentUser.MusicVolume = 1.0f;
    }
}

void CBaseEpisod::StopMusic(float fade, int forget) {
    const std::wstring* track = CurrentTrack(*this);
    if (track == nullptr)
        return;
    if (qmxsound::CSoundSystem* sound = SoundSystem())
        sound->Stop(*track, fade);
    if (forget != 0)
        CurrentUser.MusicIndex = -1;
}

void CBaseEpisod::SetMusicVolume(float volume, float time) {
    const float blendTime = time < 0.01f ? 1.0f : time;
    // The new blend starts from the volume reached so far.
    const float k = BlendPart(*this);
    MusicFrom = (1.0f - k) * MusicFrom + k * MusicTo;
    MusicTo = volume;
    MusicBlendElapsed = 0.0f;
    MusicBlendTime = blendTime;
    CurrentUser.MusicVolume = volume;
}

void CBaseEpisod::UpdateMusic(float dt) {
    // A new entry into a level asks afresh.
    const bool entering = Mode == EM_LevelIn;
    if (entering && !MusicWork.entering)
        MusicWork.known = false;
    MusicWork.entering = entering;
    MusicBlendElapsed += dt;
    if (MusicBlendElapsed > MusicBlendTime)
        MusicBlendElapsed = MusicBlendTime;
    const float k = BlendPart(*this);
    const float volume = (1.0f - k) * MusicFrom + k * MusicTo;
    const std::wstring* track = CurrentTrack(*this);
    qmxsound::CSoundSystem* sound = SoundSystem();
    if (track == nullptr || sound == nullptr)
        return;
    if (IsMusicSounding(*sound, *track)) {
        sound->SetVolume(*track, volume);
        return;
    }
    // The track has ended: it comes back once the silence was long enough and the player
    // enters a level that still has something to do.
    CurrentUser.MusicReplayTime -= dt;
    if (CurrentUser.MusicReplayTime >= 0.0f || Mode != EM_LevelIn || CurrentBack == nullptr ||
        !EnteredLevelHasWork(*this))
        return;
    CurrentUser.MusicReplayTime = kReplaySilence;
    PlayAt(*sound, *track, volume);
}
