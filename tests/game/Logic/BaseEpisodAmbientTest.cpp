// The chapter's global ambient sounds on the null sound backend: each follows the volume of
// the back the player is in, falls while the player leaves for a back without it, rises
// where it is wanted, and takes the cut-scene's factor while one plays.
#include <gtest/gtest.h>

#include "EpisodSoundWorld.h"
#include "Roliki/BaseRolik.h"

namespace {

using episod_sound_test::CEpisodSoundWorld;
using episod_sound_test::CHintBack;

using episod_sound_test::kSea;

class BaseEpisodAmbientTest : public ::testing::Test {
protected:
    void SetUp() override {
        wharf.SetGlobalAmbientVolume(kSea, 0.8f);
        episod.Backs = {&wharf, &lampRoom};
        episod.AddGlobalAmbientSound(kSea);
    }
    void TearDown() override {
        episod.CurrentBack = nullptr;
        episod.NextBack = nullptr;
        episod.Rolik = nullptr;
    }
    void Step(float dt) {
        world.Advance(dt);
        episod.UpdateGlobalAmbientSounds(dt);
    }
    const SGlobalAmbientSound& Sea() const { return episod.GlobalAmbients.front(); }
    // In the wharf with the sea at its full 0.8.
    void AtTheWharf() {
        episod.CurrentBack = &wharf;
        for (int i = 0; i < 4; ++i)
            Step(0.25f);
        ASSERT_FLOAT_EQ(Sea().Volume, 0.8f);
    }

    CEpisodSoundWorld world;
    CHintBack wharf{&world.data.core, L"Back_Wharf.xml"};
    CHintBack lampRoom{&world.data.core, L"Back_LampRoom.xml"};
    CBaseEpisod episod;
};

TEST_F(BaseEpisodAmbientTest, ASoundRisingFromSilenceReachesItsVolumeAfterASecond) {
    wharf.SetGlobalAmbientVolume(kSea, 0.6f);
    episod.CurrentBack = &wharf;
    const float expected[] = {0.15f, 0.3f, 0.45f, 0.6f, 0.6f};
    for (const float volume : expected) {
        Step(0.25f);
        EXPECT_FLOAT_EQ(Sea().Volume, volume);
        EXPECT_FLOAT_EQ(world.Sound().GetVolume(kSea), volume);
        EXPECT_TRUE(world.Sound().IsPlaying(kSea));
    }
}

TEST_F(BaseEpisodAmbientTest, ASoundTheNextBackLacksFallsInHalfASecondThenStops) {
    AtTheWharf();
    episod.NextBack = &lampRoom;  // the player leaves for the lamp room
    Step(0.125f);
    EXPECT_FLOAT_EQ(Sea().Volume, 0.6f);
    Step(0.125f);
    EXPECT_FLOAT_EQ(Sea().Volume, 0.4f);
    EXPECT_FLOAT_EQ(world.Sound().GetVolume(kSea), 0.4f);
    Step(0.125f);
    Step(0.125f);
    EXPECT_EQ(Sea().Volume, 0.0f);
    EXPECT_TRUE(world.Sound().IsPlaying(kSea)) << "a tenth of a second to fade";
    Step(0.125f);
    EXPECT_FALSE(world.Sound().IsPlaying(kSea));
    Step(0.125f);  // silent and wanted silent: nothing starts it again
    EXPECT_FALSE(world.Sound().IsPlaying(kSea));
}

// Entering a back that has the sound at another volume blends to it (falling twice as
// fast as rising).
TEST_F(BaseEpisodAmbientTest, ABackWithTheSoundBlendsToItsVolume) {
    lampRoom.SetGlobalAmbientVolume(kSea, 0.2f);
    AtTheWharf();
    episod.NextBack = &lampRoom;
    Step(0.25f);
    EXPECT_FLOAT_EQ(Sea().Volume, 0.8f) << "the next back has it: no fall while leaving";
    episod.CurrentBack = &lampRoom;
    Step(0.25f);
    EXPECT_FLOAT_EQ(Sea().Volume, 0.5f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(Sea().Volume, 0.2f);
    EXPECT_TRUE(world.Sound().IsPlaying(kSea));
}

TEST_F(BaseEpisodAmbientTest, UnderACutSceneTheSoundTakesItsFactor) {
    struct SCase {
        float factor;
        float volume;  // reached
        bool sounding;
    };
    for (const SCase c : {SCase{0.5f, 0.4f, true}, SCase{0.0f, 0.0f, false}}) {
        SCOPED_TRACE(c.factor);
        AtTheWharf();
        CBaseRolik rolik(&world.data.core, L"rolik_wharf_end", L"Rolik_Wharf_End.xml");
        rolik.VolumeAmbienBack = c.factor;
        episod.Rolik = &rolik;
        for (int i = 0; i < 5; ++i)
            Step(0.25f);
        EXPECT_FLOAT_EQ(Sea().Volume, c.volume);
        EXPECT_EQ(world.Sound().IsPlaying(kSea), c.sounding);
        episod.Rolik = nullptr;
    }
}

TEST_F(BaseEpisodAmbientTest, WithoutACurrentBackOrASoundSystemTheSoundFalls) {
    AtTheWharf();
    episod.CurrentBack = nullptr;
    Step(0.5f);
    EXPECT_EQ(Sea().Volume, 0.0f);
    EXPECT_TRUE(world.Sound().IsPlaying(kSea));
    Step(0.25f);
    EXPECT_FALSE(world.Sound().IsPlaying(kSea));

    // Without a sound system the volumes are still followed; nothing is played.
    mGameCore = nullptr;
    episod.CurrentBack = &wharf;
    for (int i = 0; i < 4; ++i)
        Step(0.25f);
    EXPECT_FLOAT_EQ(Sea().Volume, 0.8f);
    EXPECT_FALSE(world.Sound().IsPlaying(kSea));
}

TEST_F(BaseEpisodAmbientTest, RecordsAreKeptByExactName) {
    episod.AddGlobalAmbientSound(kSea);
    episod.AddGlobalAmbientSound(L"as_wharf_sea");
    ASSERT_EQ(episod.GlobalAmbients.size(), 2u);
    EXPECT_EQ(episod.GlobalAmbients[1].Name, L"as_wharf_sea");
    for (const SGlobalAmbientSound& sound : episod.GlobalAmbients) {
        EXPECT_EQ(sound.Volume, 0.0f);
        EXPECT_EQ(sound.From, 0.0f);
        EXPECT_EQ(sound.To, 0.0f);
        EXPECT_EQ(sound.Blend, 0.0f);
    }
}

TEST_F(BaseEpisodAmbientTest, VolumesGoToTheNamedBack) {
    episod.SetGlobalAmbientVolume(kSea, 0.3f, L"Back_LampRoom.xml");
    EXPECT_EQ(lampRoom.GetGlobalAmbientVolume(kSea), 0.3f);
    EXPECT_EQ(wharf.GetGlobalAmbientVolume(kSea), 0.8f);
    episod.RemoveGlobalAmbient(kSea, L"Back_Wharf.xml");
    EXPECT_EQ(wharf.GetGlobalAmbientVolume(kSea), -1.0f);
    EXPECT_EQ(lampRoom.GetGlobalAmbientVolume(kSea), 0.3f);
    // An unknown back: nothing happens.
    episod.SetGlobalAmbientVolume(kSea, 0.9f, L"Back_Gone.xml");
    episod.RemoveGlobalAmbient(kSea, L"Back_Gone.xml");
    EXPECT_EQ(lampRoom.GetGlobalAmbientVolume(kSea), 0.3f);
}

}  // namespace
