/*
 * Checks a scene's sound calls through the global sound log, in which players write the names they
 * were asked for. One test steps an ambient group through its interval, the other calls the
 * playing wrappers before and after Release takes the players away.
 */
#include <gtest/gtest.h>

#include "Levels/BaseBack.h"
#include "SceneTestData.h"
#include "qmxcore/DebugLog.h"
#include "qmxgame/GManagerAmbientSound.h"

namespace {

using testing_support::SceneTestData;

// Init alone gives the scene its sound players, so no test here calls Load.
class BaseBackSoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(back.Init(L"Data\\Level\\Back_Wharf.xml"), 1);
        // The log is global, so entries from earlier work are dropped before counting.
        qmxsound::SoundLog().ClearEntries();
    }
    SceneTestData data;
    CBaseBack back{&data.core};
};

TEST_F(BaseBackSoundsTest, AmbientGroupPlaysOneNumberedSoundOnceItsIntervalHasPassed) {
    SAmbientSoundGroup gulls;
    gulls.Name = L"gull";
    gulls.Count = 4;
    gulls.MinTime = 3.0f;
    // Equal limits fix the next interval at 3.0.
    gulls.MaxTime = 3.0f;
    gulls.Interval = 0.5f;
    back.GetAmbientSoundGroups().push_back(gulls);

    back.UpdateAmbientSoundGroups(0.25f);
    back.UpdateAmbientSoundGroups(0.25f);  // equal is not past
    EXPECT_EQ(qmxsound::SoundLog().Count(L"gull_0"), 0);
    // The total is now 0.625, past 0.5: one sound plays, the countdown returns to 0 and the next
    // interval is set. These steps are exact in binary, so the equal case before is truly equal.
    back.UpdateAmbientSoundGroups(0.125f);
    EXPECT_EQ(qmxsound::SoundLog().Count(L"gull_0"), 1);
    const SAmbientSoundGroup& after = back.GetAmbientSoundGroups().front();
    EXPECT_EQ(after.Countdown, 0.0f);
    EXPECT_EQ(after.Interval, 3.0f);
}

TEST_F(BaseBackSoundsTest, WrappersReachTheirPlayerAndDoNothingWithoutOne) {
    // No sound is loaded: each player names the sound it was asked for in the sound log.
    back.PlayAmbientSound(L"waves", 1.0f, 0.0f, 1, 0.0f, 0.0f);
    back.PlayMusik(L"mus_wharf_night", 1.0f, 0.0f, 1, 0.0f, 0.0f);
    back.PlaySound(L"bell", 1.0f, 0.0f, 1);
    EXPECT_EQ(qmxsound::SoundLog().Count(L"waves"), 1);
    EXPECT_EQ(qmxsound::SoundLog().Count(L"mus_wharf_night"), 1);
    EXPECT_EQ(qmxsound::SoundLog().Count(L"bell"), 1);
    back.StopAll();
    back.Release();
    // Emptied after Release so that the final check sees only what the calls without players would
    // add.
    qmxsound::SoundLog().ClearEntries();
    back.PlaySound(L"bell", 1.0f, 0.0f, 1);
    back.PlayAmbientSound(L"waves", 1.0f, 0.0f, 1, 0.0f, 0.0f);
    back.UpdateAmbientSoundGroups(1.0f);
    back.StopAll();
    back.PauseScene();
    back.ResumeScene();
    EXPECT_EQ(back.GetAmbientManager(), nullptr);
    EXPECT_TRUE(qmxsound::SoundLog().Entries().empty());
}

}  // namespace
