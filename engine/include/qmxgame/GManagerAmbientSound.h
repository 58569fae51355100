#pragma once
// A scene's player of ambience or music: each sound may wait before it starts, fades in,
// loops or plays once, and has its own fade-out for "stop all with fade". Sounds stopped
// by StopAll are kept so Restart brings the looping ones back (after a cut-scene or a
// mini-game).
#include <string>
#include <vector>

namespace qmxsound {
class CSoundSystem;
}

namespace qmxgame {

class CGameCore;

class CGManagerAmbientSound {
public:
    // Plays on the game core's sound system.
    explicit CGManagerAmbientSound(CGameCore* gameCore);
    explicit CGManagerAmbientSound(qmxsound::CSoundSystem* soundSystem);
    virtual ~CGManagerAmbientSound();

    // (name, volume, fade-in seconds, loop: 1 looped, 0 as the description says,
    //  delay seconds before it starts, fade-out seconds used by StopAll with fade)
    bool Play(const std::wstring& name, float volume, float fadeIn, int loop, float delay,
              float fadeOut);
    void Update(float dt);
    void Restart();
    void Stop(const std::wstring& name, float fade);
    // fade 0: at once; otherwise every sound with its own fade-out (1 s when it has none).
    void StopAll(int fade);
    void Pause();
    void Resume();
    void Reset();
    bool IsPlaying(const std::wstring& name) const;
    int GetCount() const { return static_cast<int>(mEntries.size()); }

private:
    struct SEntry {
        std::wstring name;
        float volume = 1.0f;
        float fadeIn = 0.0f;
        int loop = 0;
        float delay = 0.0f;
        float fadeOut = 0.0f;
        bool waiting = false;    // counting down its delay
        bool suspended = false;  // stopped by StopAll; Restart plays it again
        bool started = false;
    };

    void Start(SEntry& entry);

    qmxsound::CSoundSystem* mSound = nullptr;
    std::vector<SEntry> mEntries;
    bool mPaused = false;
};

}  // namespace qmxgame
