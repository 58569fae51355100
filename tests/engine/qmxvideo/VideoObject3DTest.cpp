/*
 * Plays a two-second clip through video objects and checks their clock, sound, drawing and loading
 * from XML. The objects share the video player of one game core, and the fixture's Frame moves the
 * manual clock, then the player, then the sound system. Playing time moves only with those frames,
 * while calls such as Pause and Stop show in an object's state at once.
 */
#include "qmxgame/VideoObject3D.h"

#include <gtest/gtest.h>
#include "qmxxml/XmlUpper.h"

#include "backend/null/NullRenderDevice.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/Timer.h"
#include "qmxgame/GameCore.h"
#include "qmxsound/SoundSystem.h"
#include "qmxvideo/VideoPlayer.h"

namespace {

using qmxgame::CVideoObject3D;

constexpr const wchar_t* kClip = LW_FIXTURES_DIR L"/two_second_theora_clip.ogv";

class VideoObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        core.SetClock(&clock);
        player().Init();
    }

    qmxvideo::CVideoPlayer& player() { return *core.GetVideoPlayer(); }

    // One engine frame: the clock moves, the player moves its clips, objects take pictures.
    void Frame(float dt) {
        // The clock goes first because the sound system takes its time from it, while the player
        // is handed the step directly.
        clock.Advance(dt);
        player().Update(dt);
        core.GetSoundSystem()->Update();
    }

    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest whole number of frames. 1.1 s must give 11 frames, but
        // the float division can land just under 11 and plain truncation would then lose one.
        for (int i = static_cast<int>(seconds / 0.1f + 0.5f); i > 0; --i) {
            Frame(0.1f);
        }
    }

    // Declared before the core, which holds a pointer to it, so it is destroyed last.
    qmxcore::CManualClock clock;
    qmxgame::CGameCore core;
};

TEST_F(VideoObjectTest, PlaysToItsEndAndStops) {
    CVideoObject3D video(&core);
    ASSERT_EQ(video.CreateClip(1024, 576, L"demo", kClip, 0), 1);
    EXPECT_NEAR(video.GetClip()->GetLength(), 2.0, 1e-6);
    EXPECT_TRUE(video.IsStopped());
    video.Play(0.0f);
    Run(1.0f);
    EXPECT_FALSE(video.IsStopped());
    EXPECT_NEAR(video.GetTimeToDisplay(), 1.0f, 1e-4f);
    // This makes 2.1 s in all. The clip stops by itself and its time stays at the 2 s end instead
    // of running on.
    Run(1.1f);
    EXPECT_TRUE(video.IsStopped());
    EXPECT_NEAR(video.GetTimeToDisplay(), 2.0f, 1e-4f);
}

TEST_F(VideoObjectTest, LoopStartsOver) {
    CVideoObject3D video(&core);
    ASSERT_EQ(video.CreateClip(256, 256, L"demo", kClip, 0), 1);
    video.PlayLoop(0.0f);
    Run(2.5f);
    EXPECT_FALSE(video.IsStopped());
    // 2.5 s less one full round of 2 s leaves 0.5 s, with one loop counted.
    EXPECT_NEAR(video.GetTimeToDisplay(), 0.5f, 1e-4f);
    EXPECT_EQ(video.GetClip()->GetLoopCount(), 1);
    video.Stop(0);
    EXPECT_TRUE(video.IsStopped());
}

TEST_F(VideoObjectTest, PauseAndFrozenHoldTheClock) {
    CVideoObject3D video(&core);
    ASSERT_EQ(video.CreateClip(256, 256, L"demo", kClip, 0), 1);
    // The argument is the starting position: 0.5 s plus the 0.5 s run below gives the 1 s expected
    // during both holds.
    video.Play(0.5f);
    Run(0.5f);
    video.Pause();
    EXPECT_TRUE(video.IsPaused());
    // A paused clip does not count as stopped.
    EXPECT_FALSE(video.IsStopped());
    Run(3.0f);
    EXPECT_NEAR(video.GetTimeToDisplay(), 1.0f, 1e-4f);
    video.UnPause();
    // The object is running again, so now the player's own freeze is what holds the time. Once it
    // is lifted, 0.5 s more gives 1.5 s.
    player().Frozen();
    Run(3.0f);
    EXPECT_NEAR(video.GetTimeToDisplay(), 1.0f, 1e-4f);
    player().UnFrozen();
    Run(0.5f);
    EXPECT_NEAR(video.GetTimeToDisplay(), 1.5f, 1e-4f);
}

TEST_F(VideoObjectTest, TwoPlayAtOnce) {
    CVideoObject3D first(&core);
    CVideoObject3D second(&core);
    ASSERT_EQ(first.CreateClip(256, 256, L"a", kClip, 0), 1);
    ASSERT_EQ(second.CreateClip(256, 256, L"b", kClip, 0), 1);
    EXPECT_EQ(player().GetClipCount(), 2);
    first.Play(0.0f);
    Run(0.5f);
    // Starts half a second after the first clip, and each keeps its own time: 1.5 s against 1 s
    // after the next run. One more second ends the first clip, while the looped one goes on.
    second.PlayLoop(0.0f);
    Run(1.0f);
    EXPECT_NEAR(first.GetTimeToDisplay(), 1.5f, 1e-4f);
    EXPECT_NEAR(second.GetTimeToDisplay(), 1.0f, 1e-4f);
    Run(1.0f);
    EXPECT_TRUE(first.IsStopped());
    EXPECT_FALSE(second.IsStopped());
}

TEST_F(VideoObjectTest, SoundFollowsTheClip) {
    auto* sound = core.GetSoundSystem();
    sound->Init(4);
    ASSERT_TRUE(sound->Load(LW_SOURCE_DIR L"/DataLoc/Sounds/Sounds.xml"));
    CVideoObject3D video(&core);
    ASSERT_EQ(video.CreateClip(256, 256, L"demo", kClip, 0), 1);
    video.SetSound(L"Demo_Chime");
    video.Play(0.0f);
    // No frame runs in this test, so each call on the video has to reach its sound directly and
    // not at the next update.
    EXPECT_TRUE(sound->IsPlaying(L"Demo_Chime"));
    video.Pause();
    EXPECT_EQ(sound->GetState(L"Demo_Chime"), qmxsound::SOUND_PAUSE);
    video.UnPause();
    EXPECT_EQ(sound->GetState(L"Demo_Chime"), qmxsound::SOUND_PLAY);
    video.Stop(0);
    EXPECT_FALSE(sound->IsPlaying(L"Demo_Chime"));
}

TEST_F(VideoObjectTest, MissingOrBrokenFileFailsAndLogs) {
    qmxvideo::VideoLog().ClearEntries();
    CVideoObject3D video(&core);
    EXPECT_EQ(video.CreateClip(256, 256, L"gone", L"Data\\Video\\no_such_clip.ogv", 0), 0);
    EXPECT_TRUE(qmxvideo::VideoLog().Contains(L"no_such_clip.ogv"));
    // The file is good here; the zero width alone makes the call fail.
    EXPECT_EQ(video.CreateClip(0, 256, L"bad", kClip, 0), 0);
    // With no clip created, Play and Render return 0 and the object counts as stopped.
    EXPECT_EQ(video.Play(0.0f), 0);
    EXPECT_TRUE(video.IsStopped());
    EXPECT_EQ(video.Render(), 0);
}

TEST_F(VideoObjectTest, RendersOneQuadOfItsSize) {
    // Draw recording exists on the null device, so the test needs the core to be using that one.
    auto* device = dynamic_cast<qmxnull::CNullRenderDevice*>(core.GetRenderSystem()->GetDevice());
    ASSERT_NE(device, nullptr);
    device->SetRecording(true);
    CVideoObject3D video(&core);
    ASSERT_EQ(video.CreateClip(512, 256, L"demo", kClip, 0), 1);
    video.SetAlpha(0.5f);
    // Cleared after the clip is created, so the single draw counted below comes from Render. Its
    // two primitives are the two triangles of the quad.
    device->ClearDraws();
    video.Render();
    ASSERT_EQ(device->GetDraws().size(), 1u);
    EXPECT_EQ(device->GetDraws()[0].primitiveCount, 2);
}

TEST_F(VideoObjectTest, LoadsFromProperties) {
    TiXmlDocument document;
    std::string xml = "<Properties File='";
    xml += LW_FIXTURES_DIR
        "/two_second_theora_clip.ogv' Width='320' Height='240' X='10' Z='-40' "
        "Play='1' Loop='1'/>";
    document.Parse(xml.c_str());
    CVideoObject3D video(&core);
    // Load returns 0 on success, whereas CreateClip returns 1.
    ASSERT_EQ(video.Load(document.RootElement(), L"", 0, 0), 0);
    EXPECT_FALSE(video.IsStopped());
    EXPECT_TRUE(video.GetClip()->IsLooping());
    EXPECT_FLOAT_EQ(video.GetWidth(), 320.0f);
    EXPECT_FLOAT_EQ(video.GetPosition3D().x, 10.0f);
    // A scene entry puts every object back to rest: the clip stays where it was put.
    video.AddPosition3D({100.0f, 0.0f, 0.0f});
    // Drops the 100 just added, so x goes back from 110 to the 10 given in the properties. The
    // matrix is checked too, as its last row holds the translation.
    video.LoadTransformForMesh();
    EXPECT_FLOAT_EQ(video.GetPosition3D().x, 10.0f);
    EXPECT_FLOAT_EQ(video.GetPosition3D().z, -40.0f);
    EXPECT_FLOAT_EQ(video.GetTempMatrix()(3, 2), -40.0f);
}

TEST_F(VideoObjectTest, ClipsTakeTheDefaultGroupAndItsVolume) {
    // Set before the clip is created, because the clip takes its group from this default.
    player().SetDefaultVolumeIndex(0);
    player().SetVolume(0, 0.25f);
    player().SetVolume(7, 1.0f);  // no such group: ignored
    CVideoObject3D video(&core);
    ASSERT_EQ(video.CreateClip(256, 256, L"demo", kClip, 0), 1);
    EXPECT_EQ(video.GetClip()->GetVolumeGroup(), 0);
    EXPECT_FLOAT_EQ(player().GetVolume(0), 0.25f);
    // Asking for a group that does not exist gives 0, not the 1 that was passed in above.
    EXPECT_FLOAT_EQ(player().GetVolume(7), 0.0f);
}

TEST_F(VideoObjectTest, ClipOutlivingThePlayerIsSafe) {
    auto player = std::make_unique<qmxvideo::CVideoPlayer>(qmxvideo::CreateVideoBackend());
    auto clip = std::make_unique<qmxvideo::CVideoClip>(player.get());
    ASSERT_TRUE(clip->Open(L"demo", kClip));
    clip->Play(0.0f, false);
    // The clip was built with a pointer to this player and is still playing when the player goes.
    // It must keep its own time without it: advancing by 0.5 s still gives 0.5 s.
    player.reset();
    clip->Advance(0.5f);
    EXPECT_NEAR(clip->GetTimeToDisplay(), 0.5f, 1e-5f);
}

}  // namespace
