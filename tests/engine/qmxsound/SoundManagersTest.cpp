/*
 * Drives the scene and ambient sound managers against the sound system of one game core, on a
 * clock moved by hand. Two times run here: the fixture's Advance moves the clock and the sound
 * system, which governs playing and fades, while an ambient manager's start delays move through
 * its own Update calls. A test that needs both has to advance both.
 */
#include <gtest/gtest.h>

#include "qmxcore/Timer.h"
#include "qmxgame/GManagerAmbientSound.h"
#include "qmxgame/GManagerSound.h"
#include "qmxgame/GameCore.h"
#include "qmxsound/SoundSystem.h"

namespace {

using qmxgame::CGManagerAmbientSound;
using qmxgame::CGManagerSound;

class SoundManagersTest : public ::testing::Test {
protected:
    void SetUp() override {
        core.SetClock(&clock);
        sound().Init(4);
        ASSERT_TRUE(sound().Load(LW_SOURCE_DIR L"/DataLoc/Sounds/Sounds.xml"));
    }

    qmxsound::CSoundSystem& sound() { return *core.GetSoundSystem(); }

    void Advance(float seconds) {
        clock.Advance(seconds);
        sound().Update();
    }

    // Declared before the core, which is given a pointer to it, so the clock is destroyed after
    // the core.
    qmxcore::CManualClock clock;
    qmxgame::CGameCore core;
};

TEST_F(SoundManagersTest, SceneSoundsPauseAndStopOnlyTheirOwn) {
    CGManagerSound scene(&core);
    ASSERT_TRUE(scene.PlaySound(L"Demo_Chime", 0.5f, 0.0f, 1));
    // Played past the manager, straight on the sound system, so the scene's pause and stop must
    // leave it alone.
    sound().Play(L"AS_Demo_Wind");  // someone else's
    EXPECT_NEAR(sound().GetAudibleVolume(L"Demo_Chime"), 0.5f, 1e-5f);
    scene.Pause();
    EXPECT_EQ(sound().GetState(L"Demo_Chime"), qmxsound::SOUND_PAUSE);
    EXPECT_EQ(sound().GetState(L"AS_Demo_Wind"), qmxsound::SOUND_PLAY);
    // Longer than the two-second chime: it would have ended by now if paused time counted.
    Advance(5.0f);
    EXPECT_TRUE(scene.IsPlaying(L"Demo_Chime"));
    scene.Resume();
    scene.StopAll(0.0f);
    EXPECT_FALSE(sound().IsPlaying(L"Demo_Chime"));
    EXPECT_TRUE(sound().IsPlaying(L"AS_Demo_Wind"));
    EXPECT_FALSE(scene.PlaySound(L"No_Such_Sound", 1.0f, 0.0f, 1));
}

TEST_F(SoundManagersTest, SoundPlayedWhilePausedStartsPaused) {
    CGManagerSound scene(&core);
    // The manager has no sounds yet, so the pause has to be remembered and applied to the one
    // asked for next.
    scene.Pause();
    scene.PlaySound(L"Demo_Chime", 1.0f, 0.0f, 1);
    EXPECT_EQ(sound().GetState(L"Demo_Chime"), qmxsound::SOUND_PAUSE);
}

TEST_F(SoundManagersTest, AmbientWaitsFadesAndComesBackAfterRestart) {
    CGManagerAmbientSound ambient(&core);
    // volume 1, fade in 1 s, looped, 2 s delay, fade out 0.5 s
    ASSERT_TRUE(ambient.Play(L"Demo_Chime", 1.0f, 1.0f, 1, 2.0f, 0.5f));
    // 1.9 s is short of the 2 s delay; the next update brings the total to 2.1 s and starts the
    // sound.
    ambient.Update(1.9f);
    EXPECT_FALSE(sound().IsPlaying(L"Demo_Chime"));
    ambient.Update(0.2f);
    EXPECT_TRUE(sound().IsPlaying(L"Demo_Chime"));
    // Half of the 1 s fade in, hence an audible volume of 0.5.
    Advance(0.5f);
    EXPECT_NEAR(sound().GetAudibleVolume(L"Demo_Chime"), 0.5f, 1e-4f);
    Advance(10.0f);  // looped by the play call though its description plays once
    EXPECT_TRUE(sound().IsPlaying(L"Demo_Chime"));

    // The fade lasts 0.5 s, so the sound is still there after 0.4 s and gone after 0.6 s.
    ambient.StopAll(1);  // with fade: its own 0.5 s
    Advance(0.4f);
    EXPECT_TRUE(sound().IsPlaying(L"Demo_Chime"));
    Advance(0.2f);
    EXPECT_FALSE(sound().IsPlaying(L"Demo_Chime"));
    // Restart brings the stopped loop back at once, without waiting out the 2 s delay again. Reset
    // also forgets the sound, so the second Restart finds nothing to play.
    ambient.Restart();
    EXPECT_TRUE(sound().IsPlaying(L"Demo_Chime"));
    ambient.Reset();
    EXPECT_FALSE(sound().IsPlaying(L"Demo_Chime"));
    ambient.Restart();
    EXPECT_FALSE(sound().IsPlaying(L"Demo_Chime"));
}

TEST_F(SoundManagersTest, AmbientOneShotsAreForgottenWhenOver) {
    CGManagerAmbientSound ambient(&core);
    ASSERT_TRUE(ambient.Play(L"Demo_Chime", 1.0f, 0.0f, 0, 0.0f, 0.0f));
    Advance(2.5f);
    ambient.Update(2.5f);
    EXPECT_EQ(ambient.GetCount(), 0);
    ambient.Play(L"Demo_Chime", 1.0f, 0.0f, 0, 0.0f, 0.0f);
    // A one-shot that was stopped is not brought back by Restart, unlike the loop in the test
    // above.
    ambient.StopAll(0);
    ambient.Restart();
    EXPECT_FALSE(sound().IsPlaying(L"Demo_Chime"));
}

TEST_F(SoundManagersTest, AmbientPauseHoldsItsDelays) {
    CGManagerAmbientSound ambient(&core);
    ambient.Play(L"AS_Demo_Wind", 1.0f, 0.0f, 0, 1.0f, 0.0f);
    ambient.Pause();
    // Five seconds against a 1 s delay: none of it counts during the pause, and a full second is
    // still needed after Resume.
    ambient.Update(5.0f);
    EXPECT_FALSE(sound().IsPlaying(L"AS_Demo_Wind"));
    ambient.Resume();
    ambient.Update(1.0f);
    EXPECT_TRUE(sound().IsPlaying(L"AS_Demo_Wind"));
    ambient.Stop(L"AS_Demo_Wind", 0.0f);
    EXPECT_FALSE(sound().IsPlaying(L"AS_Demo_Wind"));
    EXPECT_EQ(ambient.GetCount(), 0);
}

}  // namespace
