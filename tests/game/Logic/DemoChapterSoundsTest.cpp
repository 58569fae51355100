// The demo's first chapter heard on the null sound backend: it declares its track, the
// wharf's first entry plays it and brings up the sea as a global ambient sound, the track
// that ended stays silent while the player stays, and the music fields survive the profile
// into a chapter taken up from the save, which plays the saved track again 3 s after it
// starts.
#include <gtest/gtest.h>

#include "EpisodFolder.h"
#include "EpisodSoundWorld.h"
#include "Levels/BaseLevel.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "Player/SUserInfo.h"
#include "Player/UserList.h"
#include "qmxcore/BinaryStream.h"
#include "support/ChapterStoryFiles.h"
#include "support/StartOnWharf.h"

namespace {

using episod_sound_test::CEpisodSoundWorld;

using episod_sound_test::kSea;
using episod_sound_test::kTrack;

class DemoChapterSounds : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* file : testing_support::kChapterStoryFiles)
            folder.CopyFromSource(file);
        ASSERT_TRUE(logic.LoadLogic(L"Data\\Logic\\logic.xml"));
        const SEpisodData* chapter = logic.FindEpisodData(L"ep1_wharf");
        ASSERT_NE(chapter, nullptr);
        CurrentUser.LogicSaveInfo = chapter->State;
        CurrentUser.Name = L"Anna";  // a nameless record is never written
        ASSERT_EQ(wharf.Init(L"Data\\Level\\Back_Wharf.xml"), 1);
        wharf.SetName(L"Back_Wharf.xml");
        Levels = {&wharf};
    }
    void TearDown() override { Levels.clear(); }
    // Frames of the game until `seconds` have passed.
    void Play(CBaseEpisod& episod, float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.05f) {
            world.Advance(0.05f);
            episod.Update(0.05f, nullptr);
            episod.Render();
        }
    }

    CEpisodSoundWorld world;
    CEpisodFolder folder;
    CLogic logic;
    CBaseLevel wharf{&world.data.core};
};

TEST_F(DemoChapterSounds, TheChapterPlaysItsTrackAndTheWharfItsSea) {
    SUserInfo saved;
    {
        CBaseEpisod episod;
        ASSERT_TRUE(testing_support::StartOnWharf(episod));
        ASSERT_TRUE(episod.Start());
        EXPECT_EQ(episod.MusicTracks, std::vector<std::wstring>{kTrack});
        EXPECT_EQ(CurrentUser.MusicIndex, 0);
        EXPECT_TRUE(world.Sound().IsPlaying(kTrack));
        ASSERT_EQ(episod.GlobalAmbients.size(), 1u);
        EXPECT_EQ(episod.GlobalAmbients[0].Name, kSea);

        Play(episod, 1.5f);
        ASSERT_EQ(episod.Mode, EM_Level);
        EXPECT_EQ(wharf.GetGlobalAmbientVolume(kSea), 0.8f);
        EXPECT_TRUE(world.Sound().IsPlaying(kSea));
        EXPECT_FLOAT_EQ(world.Sound().GetVolume(kSea), 0.8f);

        // The 7.2 s track ends; in the level it stays silent however long the player stays.
        Play(episod, 6.0f);
        EXPECT_FALSE(world.Sound().IsPlaying(kTrack));
        Play(episod, 220.0f);
        EXPECT_FALSE(world.Sound().IsPlaying(kTrack));
        EXPECT_LT(CurrentUser.MusicReplayTime, 0.0f);
        EXPECT_TRUE(world.Sound().IsPlaying(kSea));

        episod.SetMusicVolume(0.5f, 1.0f);
        Play(episod, 1.0f);
        saved = CurrentUser;
        episod.Stop();
        Play(episod, 1.5f);
        EXPECT_FALSE(world.Sound().IsPlaying(kSea)) << "the chapter's stop silences the sea";
    }

    // Through the profile and back into a chapter taken up from the save.
    qmxcore::CBinaryWriter out;
    ASSERT_TRUE(CUserList::WriteUser(saved, out));
    SUserInfo loaded;
    qmxcore::CBinaryReader in(out.Bytes());
    ASSERT_TRUE(CUserList::ReadUser(loaded, in));
    EXPECT_EQ(loaded.MusicIndex, 0);
    EXPECT_EQ(loaded.MusicVolume, 0.5f);
    EXPECT_EQ(loaded.MusicReplayTime, saved.MusicReplayTime);
    CurrentUser = loaded;
    // The profile keeps the story's states, not its actions: the chapter's come from its
    // file again, as the step engine hands them over.
    CurrentUser.LogicSaveInfo.ActionStore = logic.FindEpisodData(L"ep1_wharf")->State.ActionStore;
    CurrentUser.LogicSaveInfo.CurrentBack = L"Back_Wharf.xml";
    CBaseEpisod resumed;
    ASSERT_TRUE(resumed.InitFromSave());
    ASSERT_TRUE(resumed.Start());
    EXPECT_EQ(resumed.MusicTracks, std::vector<std::wstring>{kTrack});
    EXPECT_EQ(resumed.MusicTo, 0.5f) << "the saved volume";
    EXPECT_EQ(CurrentUser.MusicReplayTime, 3.0f);
    EXPECT_FALSE(world.Sound().IsPlaying(kTrack));
    Play(resumed, 1.0f);
    ASSERT_EQ(resumed.Mode, EM_Level) << "the wharf was entered";
    // The entry's fade is over before the 3 s: the track waits for the next level entry.
    Play(resumed, 3.0f);
    EXPECT_FALSE(world.Sound().IsPlaying(kTrack));
    EXPECT_TRUE(world.Sound().IsPlaying(kSea));
    resumed.Stop();
}

}  // namespace
