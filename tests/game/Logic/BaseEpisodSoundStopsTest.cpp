// The episode's stops and pauses as they reach the chapter's track and global ambient
// sounds on the null sound backend: the track fades over a second and keeps its index, a
// sounding global ambient sound fades over a second, and the effects pause and resume.
#include <gtest/gtest.h>

#include <functional>

#include "EpisodSoundWorld.h"
#include "Player/SUserInfo.h"

namespace {

using episod_sound_test::CEpisodSoundWorld;
using episod_sound_test::CHintBack;

using episod_sound_test::kSea;
using episod_sound_test::kTrack;

class BaseEpisodSoundStops : public ::testing::Test {
protected:
    void SetUp() override {
        CurrentUser.LogicSaveInfo.EpisodEnd = 1;
        ASSERT_TRUE(episod.Init());  // the three players
        wharf.SetGlobalAmbientVolume(kSea, 0.8f);
        episod.CurrentBack = &wharf;
        episod.AddMusic(kTrack);
        episod.AddGlobalAmbientSound(kSea);
    }
    void TearDown() override { episod.CurrentBack = nullptr; }
    // Frames of the chapter's sounds only.
    void Step(float dt) {
        world.Advance(dt);
        episod.UpdateGlobalAmbientSounds(dt);
        episod.UpdateMusic(dt);
    }

    CEpisodSoundWorld world;
    CHintBack wharf{&world.data.core, L"Back_Wharf.xml"};
    CBaseEpisod episod;
};

TEST_F(BaseEpisodSoundStops, StopsFadeTheTrackAndTheGlobalAmbienceOverASecond) {
    struct SCase {
        const char* what;
        std::function<void(CBaseEpisod&)> stop;
        bool track;  // the track is stopped
        bool sea;    // the global ambient sound is stopped
    };
    const SCase cases[] = {
        {"FadeOutSounds", [](CBaseEpisod& e) { e.FadeOutSounds(); }, true, true},
        {"StopAllMusik", [](CBaseEpisod& e) { e.StopAllMusik(); }, true, false},
        {"FadeOutMusik", [](CBaseEpisod& e) { e.FadeOutMusik(); }, true, false},
        {"StopAmbientSounds", [](CBaseEpisod& e) { e.StopAmbientSounds(); }, false, true},
        {"FadeOutAmbientSounds", [](CBaseEpisod& e) { e.FadeOutAmbientSounds(); }, false, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        world.Sound().StopAll();
        episod.PlayMusic(kTrack, 0);
        for (int i = 0; i < 4; ++i)
            Step(0.25f);
        ASSERT_TRUE(world.Sound().IsPlaying(kSea));
        c.stop(episod);
        EXPECT_EQ(CurrentUser.MusicIndex, 0) << "the index is kept";
        world.Advance(0.5f);
        EXPECT_TRUE(world.Sound().IsPlaying(kTrack));
        EXPECT_TRUE(world.Sound().IsPlaying(kSea));
        world.Advance(0.625f);
        EXPECT_EQ(world.Sound().IsPlaying(kTrack), !c.track);
        EXPECT_EQ(world.Sound().IsPlaying(kSea), !c.sea);
    }
}

TEST_F(BaseEpisodSoundStops, PauseHoldsTheEffectsUntilUnPause) {
    episod.PlaySound(L"Demo_Chime", 1.0f, 0.0f, 0);
    ASSERT_EQ(world.Sound().GetState(L"Demo_Chime"), qmxsound::SOUND_PLAY);
    episod.Pause();
    EXPECT_EQ(world.Sound().GetState(L"Demo_Chime"), qmxsound::SOUND_PAUSE);
    world.Advance(5.0f);
    EXPECT_EQ(world.Sound().GetState(L"Demo_Chime"), qmxsound::SOUND_PAUSE);
    episod.UnPause();
    EXPECT_EQ(world.Sound().GetState(L"Demo_Chime"), qmxsound::SOUND_PLAY);
    world.Advance(2.5f);
    EXPECT_FALSE(world.Sound().IsPlaying(L"Demo_Chime")) << "two seconds long";
}

}  // namespace
