#pragma once
// A scene's player of sound effects: plays by name on the engine's sound system and
// remembers what it started, so a scene can pause, resume or stop only its own sounds.
#include <string>
#include <vector>

namespace qmxsound {
class CSoundSystem;
}

namespace qmxgame {

class CGameCore;

class CGManagerSound {
public:
    // Plays on the game core's sound system.
    explicit CGManagerSound(CGameCore* gameCore);
    explicit CGManagerSound(qmxsound::CSoundSystem* soundSystem);
    virtual ~CGManagerSound();

    // (name, volume 0..1, pan -1..1, restart): restart 1 plays a sounding sound again from
    // the start, 0 leaves it playing. An unknown name logs a warning in the sound log.
    bool PlaySound(const std::wstring& name, float volume = 1.0f, float pan = 0.0f,
                   int restart = 1);
    void Stop(const std::wstring& name, float fade = 0.0f);
    // Every sound of this player, with the fade time.
    void StopAll(float fade = 0.0f);
    void Pause();
    void Resume();
    bool IsPlaying(const std::wstring& name) const;
    // Forgets sounds that ended.
    void Update();
    // Stops everything at once and forgets it.
    void Reset();

    const std::vector<std::wstring>& GetPlayed() const { return mPlayed; }

private:
    qmxsound::CSoundSystem* mSound = nullptr;
    std::vector<std::wstring> mPlayed;
    bool mPaused = false;
};

}  // namespace qmxgame
