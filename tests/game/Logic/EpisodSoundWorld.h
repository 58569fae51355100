#pragma once
// An episode on the null sound backend with the demo's sounds, whose clock moves only when
// a test steps it; the episode reaches the sound system through the process's game core.
#include "../Levels/SceneTestData.h"
#include "EngineGlobals.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "qmxcore/Timer.h"
#include "qmxsound/SoundSystem.h"

namespace episod_sound_test {

// The wharf's night music (7.2 s, not looped) and its looped sea.
inline constexpr const wchar_t* kTrack = L"mus_wharf_night";
inline constexpr const wchar_t* kSea = L"AS_Wharf_Sea";

// A back that answers whether the player has something to do in it.
class CHintBack : public CBaseBack {
public:
    CHintBack(qmxgame::CGameCore* core, const std::wstring& name) : CBaseBack(core) {
        SetName(name);
    }
    int CollectHintTargets() override {
        ++asked;
        return hasWork ? 1 : 0;
    }
    bool hasWork = true;
    int asked = 0;
};

class CEpisodSoundWorld {
public:
    CEpisodSoundWorld() {
        data.core.SetClock(&clock);
        qmxsound::CSoundSystem& sound = Sound();
        sound.Init(4);
        sound.Load(LW_SOURCE_DIR L"/DataLoc/Sounds/Sounds.xml");
        mGameCore = &data.core;
    }
    ~CEpisodSoundWorld() { mGameCore = nullptr; }
    CEpisodSoundWorld(const CEpisodSoundWorld&) = delete;
    CEpisodSoundWorld& operator=(const CEpisodSoundWorld&) = delete;

    qmxsound::CSoundSystem& Sound() { return *data.core.GetSoundSystem(); }
    // The clock and the sounds move on; the episode's own steps are the test's.
    void Advance(float dt) {
        clock.Advance(dt);
        Sound().Update();
    }

    // Outlives the core, whose sounds read it until they are gone.
    qmxcore::CManualClock clock;
    testing_support::SceneTestData data;
};

}  // namespace episod_sound_test
