// The chapter's music tracks on the null sound backend: the blend of the volume, the change
// of track, the stop, and the replay of a track that ended after a long silence.
#include <gtest/gtest.h>

#include <functional>

#include "EpisodSoundWorld.h"
#include "Levels/BaseLevel.h"
#include "Player/SUserInfo.h"

namespace {

using episod_sound_test::CEpisodSoundWorld;
using episod_sound_test::CHintBack;

using episod_sound_test::kTrack;
constexpr const wchar_t* kOtherTrack = L"Music_Demo_Theme";

class BaseEpisodMusicTest : public ::testing::Test {
protected:
    void SetUp() override {
        episod.AddMusic(kOtherTrack);
        episod.AddMusic(kTrack);
    }
    // One frame of the music.
    void Step(float dt) {
        world.Advance(dt);
        episod.UpdateMusic(dt);
    }

    CEpisodSoundWorld world;
    CBaseEpisod episod;
};

TEST_F(BaseEpisodMusicTest, AddMusicKeepsTheOrderAndDuplicates) {
    episod.AddMusic(kTrack);
    EXPECT_EQ(episod.MusicTracks, (std::vector<std::wstring>{kOtherTrack, kTrack, kTrack}));
}

TEST_F(BaseEpisodMusicTest, PlayMusicOfAKnownTrackStartsItAtFullVolume) {
    CurrentUser.MusicVolume = 0.3f;
    episod.MusicFrom = 0.2f;
    episod.MusicTo = 0.3f;
    episod.MusicBlendElapsed = 0.1f;
    episod.MusicBlendTime = 2.0f;
    world.Sound().SetVolume(kTrack, 0.1f);
    episod.PlayMusic(kTrack, 0);
    EXPECT_TRUE(world.Sound().IsPlaying(kTrack));
    EXPECT_EQ(world.Sound().GetVolume(kTrack), 1.0f);
    EXPECT_EQ(CurrentUser.MusicIndex, 1);
    EXPECT_EQ(CurrentUser.MusicReplayTime, 210.0f);
    EXPECT_EQ(CurrentUser.MusicVolume, 1.0f);
    for (const float value :
         {episod.MusicFrom, episod.MusicTo, episod.MusicBlendElapsed, episod.MusicBlendTime})
        EXPECT_EQ(value, 1.0f);
}

TEST_F(BaseEpisodMusicTest, PlayMusicFadesTheCurrentTrackOutOverThreeSeconds) {
    struct SCase {
        const wchar_t* next;
        int index;  // MusicIndex afterwards
    };
    // An unknown name only stops the current track; its index stays.
    for (const SCase c : {SCase{L"mus_unknown", 0}, SCase{kTrack, 1}}) {
        SCOPED_TRACE(qmxcore::ToUtf8(c.next));
        episod.PlayMusic(kOtherTrack, 0);
        ASSERT_EQ(CurrentUser.MusicIndex, 0);
        Step(1.0f);
        episod.PlayMusic(c.next, 0);
        EXPECT_EQ(CurrentUser.MusicIndex, c.index);
        Step(2.9f);
        EXPECT_TRUE(world.Sound().IsPlaying(kOtherTrack)) << "still fading";
        EXPECT_LT(world.Sound().GetAudibleVolume(kOtherTrack), 0.1f);
        Step(0.2f);
        EXPECT_FALSE(world.Sound().IsPlaying(kOtherTrack));
        world.Sound().StopAll();
    }
}

TEST_F(BaseEpisodMusicTest, StopMusicFadesTheTrackAndForgetsItWhenAsked) {
    for (const int forget : {0, 1}) {
        SCOPED_TRACE(forget);
        episod.PlayMusic(kTrack, 0);
        episod.StopMusic(0.5f, forget);
        EXPECT_EQ(CurrentUser.MusicIndex, forget != 0 ? -1 : 1);
        Step(0.25f);
        EXPECT_TRUE(world.Sound().IsPlaying(kTrack));
        Step(0.5f);
        EXPECT_FALSE(world.Sound().IsPlaying(kTrack));
    }
    // No track named: nothing to stop, nothing changes.
    CurrentUser.MusicIndex = 7;
    episod.StopMusic(0.5f, 1);
    EXPECT_EQ(CurrentUser.MusicIndex, 7);
}

// Blends are linear over their time; a new blend starts from the volume reached.
TEST_F(BaseEpisodMusicTest, SetMusicVolumeBlendsAndARestartBeginsWhereTheLastOneWas) {
    episod.PlayMusic(kTrack, 0);
    episod.SetMusicVolume(0.5f, 0.0f);  // no time: one second
    EXPECT_EQ(episod.MusicBlendTime, 1.0f);
    EXPECT_EQ(CurrentUser.MusicVolume, 0.5f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(world.Sound().GetVolume(kTrack), 0.875f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(world.Sound().GetVolume(kTrack), 0.75f);

    episod.SetMusicVolume(0.0f, 2.0f);
    EXPECT_FLOAT_EQ(episod.MusicFrom, 0.75f) << "the average of the old start and target";
    EXPECT_EQ(episod.MusicTo, 0.0f);
    EXPECT_EQ(episod.MusicBlendElapsed, 0.0f);
    EXPECT_EQ(episod.MusicBlendTime, 2.0f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(world.Sound().GetVolume(kTrack), 0.375f);
    Step(1.5f);  // the blend's time is never overrun
    EXPECT_EQ(episod.MusicBlendElapsed, 2.0f);
    EXPECT_FLOAT_EQ(world.Sound().GetVolume(kTrack), 0.0f);
}

// A track that ended plays again only when a level is entered with something to do in it,
// and only after 210 s of silence.
TEST_F(BaseEpisodMusicTest, AnEndedTrackReturnsAtALevelEntryAfterTheSilence) {
    CHintBack wharf(&world.data.core, L"Back_Wharf.xml");
    episod.CurrentBack = &wharf;
    episod.PlayMusic(kTrack, 0);
    episod.SetMusicVolume(0.4f, 1.0f);
    episod.Mode = EM_Level;
    Step(7.5f);
    ASSERT_FALSE(world.Sound().IsPlaying(kTrack)) << "the track has ended";
    struct SCase {
        int mode;
        bool work;
        float silence;  // seconds stepped
        bool plays;
    };
    const SCase cases[] = {
        {EM_Level, true, 250.0f, false},
        {EM_LevelIn, false, 10.0f, false},
        {EM_LevelOut, true, 10.0f, false},
        {EM_LevelIn, true, 1.0f, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.work << " " << c.silence);
        episod.Mode = c.mode;
        wharf.hasWork = c.work;
        Step(c.silence);
        EXPECT_EQ(world.Sound().IsPlaying(kTrack), c.plays);
    }
    EXPECT_EQ(CurrentUser.MusicReplayTime, 210.0f);
    EXPECT_FLOAT_EQ(world.Sound().GetVolume(kTrack), 0.4f);

    // Within 210 s of the last start it stays silent even at an entry.
    world.Sound().Stop(kTrack);
    Step(200.0f);
    EXPECT_FALSE(world.Sound().IsPlaying(kTrack));
    Step(10.5f);
    EXPECT_TRUE(world.Sound().IsPlaying(kTrack));
    episod.CurrentBack = nullptr;
}

// A chapter started with a saved track takes its volume and hears it 3 s later.
TEST_F(BaseEpisodMusicTest, ASavedTrackReturnsThreeSecondsAfterTheChapterStarts) {
    CHintBack wharf(&world.data.core, L"Back_Wharf.xml");
    CurrentUser.MusicIndex = 1;
    CurrentUser.MusicVolume = 0.6f;
    CurrentUser.MusicReplayTime = 150.0f;
    episod.Start();
    EXPECT_EQ(CurrentUser.MusicReplayTime, 3.0f);
    episod.Mode = EM_LevelIn;
    episod.CurrentBack = &wharf;
    Step(2.5f);
    EXPECT_FALSE(world.Sound().IsPlaying(kTrack));
    Step(0.75f);
    EXPECT_TRUE(world.Sound().IsPlaying(kTrack));
    EXPECT_FLOAT_EQ(world.Sound().GetVolume(kTrack), 0.6f);
    episod.CurrentBack = nullptr;
}

// The level's "something left to do" is searched once per entry and again only after a
// find, a use or another state change; idle frames reuse the answer.
TEST_F(BaseEpisodMusicTest, AnIdleEntryAsksTheLevelOnceUntilSomethingChanges) {
    CHintBack wharf(&world.data.core, L"Back_Wharf.xml");
    episod.CurrentBack = &wharf;
    episod.PlayMusic(kTrack, 0);
    episod.Mode = EM_Level;
    Step(7.5f);
    ASSERT_FALSE(world.Sound().IsPlaying(kTrack)) << "the track has ended";
    CurrentUser.MusicReplayTime = -1.0f;
    wharf.hasWork = false;
    episod.Mode = EM_LevelIn;
    const auto idleSecond = [&] {
        for (int frame = 0; frame < 60; ++frame)
            Step(1.0f / 60.0f);
    };
    idleSecond();
    EXPECT_EQ(wharf.asked, 1) << "a second of idle frames";
    EXPECT_FALSE(world.Sound().IsPlaying(kTrack));

    struct SChange {
        const char* what;
        std::function<void()> make;
    };
    const SChange changes[] = {
        {"a find or another state change", [&] { episod.SetStateChanged(); }},
        {"an item used", [&] { episod.OnItemUsed(L"it_oil_can"); }},
        {"a new entry",
         [&] {
             episod.Mode = EM_LevelOut;
             Step(1.0f / 60.0f);
             episod.Mode = EM_LevelIn;
         }},
    };
    for (const SChange& change : changes) {
        SCOPED_TRACE(change.what);
        wharf.asked = 0;
        change.make();
        idleSecond();
        EXPECT_EQ(wharf.asked, 1);
        EXPECT_FALSE(world.Sound().IsPlaying(kTrack));
    }
    // Work appears with a change: the track comes back at the next frame.
    wharf.hasWork = true;
    episod.SetStateChanged();
    Step(1.0f / 60.0f);
    EXPECT_TRUE(world.Sound().IsPlaying(kTrack));
    episod.CurrentBack = nullptr;
}

// The music asks the level as it stands: the stored states are not laid over the scene
// again (the map window's question still does so).
TEST_F(BaseEpisodMusicTest, TheMusicNeverRestoresTheLevelsStatesToAsk) {
    class CCountingLevel : public CBaseLevel {
    public:
        using CBaseLevel::CBaseLevel;
        // The first step of laying the stored states over the scene.
        void HideLogicObjects() override {
            ++applied;
            CBaseLevel::HideLogicObjects();
        }
        int HasHintTargetsNow() override {
            ++searched;
            return CBaseLevel::HasHintTargetsNow();
        }
        int applied = 0;
        int searched = 0;
    };
    CCountingLevel level(&world.data.core);
    episod.CurrentBack = &level;
    CurrentUser.MusicIndex = 1;
    CurrentUser.MusicReplayTime = -1.0f;
    episod.Mode = EM_LevelIn;
    for (int frame = 0; frame < 60; ++frame)
        Step(1.0f / 60.0f);
    EXPECT_EQ(level.searched, 1);
    EXPECT_EQ(level.applied, 0);
    EXPECT_FALSE(world.Sound().IsPlaying(kTrack)) << "an empty level has nothing to do";
    EXPECT_EQ(level.CollectHintTargets(), 0);
    EXPECT_EQ(level.applied, 1);
    episod.CurrentBack = nullptr;
}

TEST_F(BaseEpisodMusicTest, AnIndexOutsideTheTracksOrNoSoundSystemDoesNothing) {
    for (const int index : {-1, 2, 99}) {
        SCOPED_TRACE(index);
        CurrentUser.MusicIndex = index;
        episod.Mode = EM_LevelIn;
        CurrentUser.MusicReplayTime = -1.0f;
        Step(1.0f);
        episod.StopMusic(1.0f, 1);
        EXPECT_EQ(CurrentUser.MusicIndex, index);
        EXPECT_EQ(CurrentUser.MusicReplayTime, -1.0f);
    }
    mGameCore = nullptr;
    episod.PlayMusic(kTrack, 0);
    EXPECT_EQ(CurrentUser.MusicIndex, 1);
    episod.SetMusicVolume(0.5f, 1.0f);
    Step(0.5f);
    episod.StopMusic(1.0f, 1);
    EXPECT_EQ(CurrentUser.MusicIndex, -1);
    EXPECT_FALSE(world.Sound().IsPlaying(kTrack));
}

}  // namespace
