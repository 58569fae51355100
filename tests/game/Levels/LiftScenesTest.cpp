// The lighthouse lift's three scenes as the demo ships them, each read from Data into its class
// and driven headless with a driven clock and seeded random numbers: the gallery's opening pan,
// the rock cellar's earthquake and the cage's ride jitter, clips, sounds and hint redirect.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../Logic/EpisodSoundWorld.h"
#include "Levels/Level_19.h"
#include "Levels/Level_34.h"
#include "Levels/Level_7.h"
#include "Player/SUserInfo.h"
#include "qmxcore/Format.h"
#include "qmxcore/Random.h"
#include "qmxcore/WideText.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/VideoObject3D.h"
#include "qmxsound/SoundSystem.h"

namespace lift_scenes_test {

// A lift scene whose runs of actions are recorded on their way to the real runner.
template <class TLevel>
class CLiftScene : public TLevel {
public:
    using TLevel::TLevel;
    // Release runs while this class is still whole, so a RunAction made during it still reaches
    // the override below and finds the list of runs alive. By the time the base destructors run,
    // both are gone.
    ~CLiftScene() override { this->Release(); }
    // The name is noted before the real runner is called, so a run counts even if the runner
    // refuses it. The runner's result goes back unchanged, so recording does not alter what the
    // scene does.
    int RunAction(const std::wstring& name, int type, const SActionCommand* pattern,
                  int mask) override {
        runs.push_back(name);
        return TLevel::RunAction(name, type, pattern, mask);
    }
    int Runs(const std::wstring& name) const {
        int count = 0;
        for (const std::wstring& run : runs)
            count += run == name ? 1 : 0;
        return count;
    }
    std::vector<std::wstring> runs;
};

// Length in the x-z plane, the two axes the camera offset has. The shake tests compare it with
// their radius.
float Length(float x, float z) {
    return std::sqrt(x * x + z * z);
}

// Scenes are built inside the tests, or as a member of the derived fixture, so they are destroyed
// before the world whose core they point to. Keep that order when adding a scene.
class LiftScenes : public ::testing::Test {
protected:
    // A fixed seed makes the shakes draw the same numbers on every run, so the counts of moved
    // frames below cannot pass one time and fail the next.
    LiftScenes() { qmxcore::SeedRandom(52); }
    // CurrentUser is global. Without this reset a register set by one test, such as
    // B19_camera_move, would still be there in the next and start the pan where none is expected.
    ~LiftScenes() override { CurrentUser = SUserInfo(); }

    // Takes a scene through Init, naming, Load and the start action. An ASSERT here leaves only
    // this helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well. Registers
    // the entry depends on must be set before the call.
    template <class TScene>
    void Enter(TScene& scene, const wchar_t* file) {
        ASSERT_EQ(scene.Init(std::wstring(L"Data\\Level\\") + file), 1);
        scene.SetName(file);
        ASSERT_EQ(scene.Load(1), 1);
        scene.OnAction(L"a_back_start", 0);
    }
    // Cuts the time into equal frames. The added 0.5 rounds to the nearest count: 0.5 / 0.01 may
    // come out in floats just under 50, and plain truncation would then lose a frame.
    template <class TScene>
    void Frames(TScene& scene, float seconds, float dt = 0.01f) {
        for (int n = 0; n < static_cast<int>(seconds / dt + 0.5f); ++n) {
            // The clock moves first, so the scene's update already sees the new time. The null is
            // the cursor: these scenes are run without one.
            world.Advance(dt);
            scene.UpdateLevel(dt, nullptr);
        }
    }
    // The scene's matrix holds the camera state, and its objects were handed the matrix.
    template <class TScene>
    void ExpectView(TScene& scene, float zoom, float x, float z, const wchar_t* object) {
        // This local hides the fixture's member of the same name for the rest of the function. The
        // diagonal carries the zoom, and row 3 carries the offset in columns 0 and 2.
        const qmxmath::Mat4& world = scene.GetWorldMatrix();
        for (int d = 0; d < 3; ++d)
            EXPECT_NEAR(world(d, d), zoom, 1e-4f) << d;
        EXPECT_NEAR(world(3, 0), x, 1e-3f);
        EXPECT_NEAR(world(3, 2), z, 1e-3f);
        const qmxgame::CStaticObject3D* model = scene.GetStaticObject(object);
        ASSERT_NE(model, nullptr);
        // Compared exactly, without a tolerance: the object must hold the very values of the
        // scene's matrix, not something computed close to them.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(model->GetWorldMatrix3D()(r, c), world(r, c)) << r << c;
    }

    episod_sound_test::CEpisodSoundWorld world;
};

// The pan runs from zoom 2 and offset (263, 103) to zoom 1 and no offset in two seconds. Half way
// that gives zoom 1.5 and offset (131.5, 51.5), the numbers expected after the first second.
TEST_F(LiftScenes, TheGalleryPansBackFromTheLanternOnceTheStoryAsksForIt) {
    CurrentUser.LogicSaveInfo.SetSimpleState(L"find", L"B19_camera_move", 1);
    CLiftScene<CLevel_19> gallery(&world.data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(gallery, L"Back_19.xml"));
    EXPECT_EQ(gallery.Runs(L"B19_camera_movement"), 1);

    // Half way after one second, the normal view after two; the move is made once.
    Frames(gallery, 0.5f);
    // A quarter of the time has passed. The bounds only ask for a zoom between the start and the
    // half-way value, so the exact course of the pan is not fixed here.
    const float zoomHalfWay = gallery.GetCamera().Zoom;
    EXPECT_GT(zoomHalfWay, 1.5f);
    EXPECT_LT(zoomHalfWay, 2.0f);
    Frames(gallery, 0.5f);
    ExpectView(gallery, 1.5f, 131.5f, 51.5f, L"S_gallery_spyglass");
    EXPECT_TRUE(gallery.IsMoving());
    // Two seconds in floats may fall a hair short of the end: one frame more.
    Frames(gallery, 1.01f);
    ExpectView(gallery, 1.0f, 0.0f, 0.0f, L"S_gallery_spyglass");
    EXPECT_FALSE(gallery.IsMoving());
    // Checked again after the pan has ended: neither the updates nor the end of the move may run
    // the action a second time.
    EXPECT_EQ(gallery.Runs(L"B19_camera_movement"), 1);
}

TEST_F(LiftScenes, TheGalleryShowsTheNormalViewAtOnceWithoutTheRegister) {
    CLiftScene<CLevel_19> gallery(&world.data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(gallery, L"Back_19.xml"));
    EXPECT_EQ(gallery.Runs(L"B19_camera_movement"), 0);
    // One frame is enough. With no pan to play, the first update must already show zoom 1 and no
    // offset.
    Frames(gallery, 0.01f);
    ExpectView(gallery, 1.0f, 0.0f, 0.0f, L"S_gallery_spyglass");
    EXPECT_FALSE(gallery.IsMoving());
}

TEST_F(LiftScenes, TheGalleryViewHoldsWhileOnlyTheEpisodeUpdatesTheScene) {
    CurrentUser.LogicSaveInfo.SetSimpleState(L"find", L"B19_camera_move", 1);
    CLiftScene<CLevel_19> gallery(&world.data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(gallery, L"Back_19.xml"));
    // Something else put the plain view in; the scene update alone brings the state back.
    gallery.GetWorldMatrix() = qmxmath::Mat4();
    gallery.UpdateWorldMatrices();
    // UpdateScene is called directly, without UpdateLevel, and must not move the pan on. If 0.02 s
    // of the two seconds were counted, x would drop by about 2.6, far outside the tolerance of
    // ExpectView.
    gallery.UpdateScene(0.02f, nullptr);
    ExpectView(gallery, 2.0f, 263.0f, 103.0f, L"S_gallery_spyglass");
}

TEST_F(LiftScenes, TheCameraWritesOnlyTheZoomAndTheOffset) {
    CurrentUser.LogicSaveInfo.SetSimpleState(L"find", L"B19_camera_move", 1);
    CLiftScene<CLevel_19> gallery(&world.data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(gallery, L"Back_19.xml"));
    qmxmath::Mat4& matrix = gallery.GetWorldMatrix();
    // Each cell gets its own number from 100 to 115, so a cell that was overwritten, or swapped
    // with another, shows up in the comparison.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            matrix(r, c) = 100.0f + static_cast<float>(r * 4 + c);
    Frames(gallery, 0.5f);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            // Five of the sixteen cells belong to the camera: the first three of the diagonal and
            // the x and z of row 3. The height in (3, 1) and the corner (3, 3) must keep what
            // others put there.
            const bool written = (r == c && r < 3) || (r == 3 && (c == 0 || c == 2));
            if (!written)
                EXPECT_EQ(matrix(r, c), 100.0f + static_cast<float>(r * 4 + c)) << r << c;
            else
                EXPECT_NE(matrix(r, c), 100.0f + static_cast<float>(r * 4 + c)) << r << c;
        }
}

TEST_F(LiftScenes, TheCellarQuakeRampsUpShakesWithinItsRadiusAndDiesOut) {
    CLiftScene<CLevel_34> cellar(&world.data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(cellar, L"Back_34.xml"));
    const std::vector<SRenderObject>& records = cellar.GetRenderObjects();
    ASSERT_GE(cellar.FindObjectIndex(L"Model_Name"), 0);
    // The flag marks the record as one the class draws itself.
    EXPECT_EQ(records[static_cast<size_t>(cellar.FindObjectIndex(L"Model_Name"))].CustomRender, 1);

    cellar.OnAction(L"a_start_up_b34", 0);
    float t = 0.0f;
    int moved = 0;
    float lastX = 0.0f;
    for (int n = 0; n < 150; ++n) {
        Frames(cellar, 0.01f);
        t += 0.01f;
        // The quake reaches full strength after one second. At t = 0.4 the zoom should be 1.006
        // and the offset no longer than 2; from t = 1 on they stay at 1.015 and 5.
        const float intensity = std::min(t, 1.0f);
        const SSceneCamera& camera = cellar.GetCamera();
        EXPECT_NEAR(camera.Zoom, 1.0f + 0.015f * intensity, 1e-4f) << t;
        EXPECT_LE(Length(camera.OffsetX, camera.OffsetZ), 5.0f * intensity + 1e-3f) << t;
        // The radius check alone would also pass for a camera that never moves, so frames with a
        // new x are counted too and more than 100 of the 150 must have one.
        moved += camera.OffsetX != lastX ? 1 : 0;
        lastX = camera.OffsetX;
    }
    EXPECT_GT(moved, 100);
    ExpectView(cellar, 1.015f, cellar.GetCamera().OffsetX, cellar.GetCamera().OffsetZ,
               L"S_cellar_lever");

    // The stop: a one-second dying shake, then zoom 1 and the last frame's offset kept.
    cellar.OnAction(L"a_stop_up_b34", 0);
    float previousZoom = cellar.GetCamera().Zoom;
    int frames = 0;
    // The limit of 200 frames, twice the expected length, ends the loop if the mode never returns
    // to 0; the count check after it then fails instead of the test hanging.
    while (cellar.GetMode() != 0 && frames < 200) {
        Frames(cellar, 0.01f);
        ++frames;
        EXPECT_LE(cellar.GetCamera().Zoom, previousZoom);
        previousZoom = cellar.GetCamera().Zoom;
    }
    // One second in frames of 0.01 s is 100 frames. The margin of two allows for rounding in the
    // summed float times.
    EXPECT_NEAR(frames, 100, 2);
    // A copy, not a reference: the lines below compare the camera after another half second with
    // this moment, and a reference would compare it with itself.
    const SSceneCamera stopped = cellar.GetCamera();
    EXPECT_FLOAT_EQ(stopped.Zoom, 1.0f);
    Frames(cellar, 0.5f);
    EXPECT_EQ(cellar.GetCamera().OffsetX, stopped.OffsetX);
    EXPECT_EQ(cellar.GetCamera().OffsetZ, stopped.OffsetZ);
    ExpectView(cellar, 1.0f, stopped.OffsetX, stopped.OffsetZ, L"S_cellar_lever");
}

// The dying shake always begins at full intensity, even if no quake ran before the stop. It falls
// evenly over one second: 0.99 is left after 0.01 s and 0.49 after 0.51 s.
TEST_F(LiftScenes, TheCellarStopWhileStillGivesADyingShakeFromFullIntensity) {
    CLiftScene<CLevel_34> cellar(&world.data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(cellar, L"Back_34.xml"));
    cellar.OnAction(L"a_stop_up_b34", 0);
    Frames(cellar, 0.01f);
    EXPECT_NEAR(cellar.GetCamera().Zoom, 1.0f + 0.015f * 0.99f, 1e-4f);
    Frames(cellar, 0.5f);
    EXPECT_NEAR(cellar.GetCamera().Zoom, 1.0f + 0.015f * 0.49f, 1e-4f);
    EXPECT_EQ(cellar.GetMode(), 2);
    // This brings the total to 1.03 s, a little over the one second, so rounding cannot leave the
    // shake in mode 2.
    Frames(cellar, 0.52f);
    EXPECT_EQ(cellar.GetMode(), 0);
    EXPECT_FLOAT_EQ(cellar.GetCamera().Zoom, 1.0f);
}

class LiftCage : public LiftScenes {
protected:
    // Entering in SetUp rather than in each test means that a fatal failure here makes gtest skip
    // the test body, so the tests can rely on a loaded cage.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Enter(cage, L"Back_7.xml")); }
    CLiftScene<CLevel_7> cage{&world.data.core};
};

TEST_F(LiftCage, EverySixClipIsBoundAndFlaggedForTheClassToDraw) {
    const std::vector<SRenderObject>& records = cage.GetRenderObjects();
    for (int n = 0; n < CLevel_7::kVideos; ++n) {
        const wchar_t* name = CLevel_7::kVideoNames[static_cast<size_t>(n)];
        EXPECT_NE(cage.GetVideo(n), nullptr) << qmxcore::ToUtf8(name);
        const int index = cage.FindObjectIndex(name);
        // The index is checked before it is cast: a negative one would turn into a huge size_t and
        // read far outside the records.
        ASSERT_GE(index, 0) << qmxcore::ToUtf8(name);
        EXPECT_EQ(records[static_cast<size_t>(index)].CustomRender, 1);
    }
}

TEST_F(LiftCage, TheRideJittersWithinItsRadiusAndComesToRestSoonAfterTheStop) {
    cage.OnAction(L"B7_statr_jitter", 0);
    int moved = 0;
    float lastX = 0.0f;
    for (int n = 0; n < 200; ++n) {
        Frames(cage, 0.01f);
        const SSceneCamera& camera = cage.GetCamera();
        const float length = Length(camera.OffsetX, camera.OffsetZ);
        EXPECT_LE(length, 10.0f + 1e-3f);
        // The zoom follows the length of the offset: none gives 1, and the full radius of 10 gives
        // 1.016. Both values are read from the same frame, so they must match on every one.
        EXPECT_NEAR(camera.Zoom, 1.0f + 0.0016f * length, 1e-4f);
        moved += camera.OffsetX != lastX ? 1 : 0;
        lastX = camera.OffsetX;
    }
    EXPECT_GT(moved, 150);
    EXPECT_TRUE(cage.IsJittering());

    cage.OnAction(L"B7_stop_jitter", 0);
    // The jitter need not end on the frame of the stop, but it has ten frames, 0.1 s, to do so.
    // The loop leaves early once it is at rest.
    for (int n = 0; n < 10 && cage.IsJittering(); ++n)
        Frames(cage, 0.01f);
    EXPECT_FALSE(cage.IsJittering());
    ExpectView(cage, 1.0f, 0.0f, 0.0f, L"S_KnopkaPush1");
    // Twenty more frames show that the rest lasts and no new jitter begins by itself.
    Frames(cage, 0.2f);
    ExpectView(cage, 1.0f, 0.0f, 0.0f, L"S_KnopkaPush1");
}

TEST_F(LiftCage, PauseResumeAndStopReachThePlayingClipsAndTheRideSounds) {
    // The up ride's clips play, the rest stay stopped.
    for (int n = 0; n < CLevel_7::kVideos; ++n)
        ASSERT_NE(cage.GetVideo(n), nullptr);
    qmxgame::CVideoObject3D& upMini = *cage.GetVideo(0);
    qmxgame::CVideoObject3D& up = *cage.GetVideo(1);
    ASSERT_EQ(upMini.Play(0.0f), 1);
    ASSERT_EQ(up.Play(0.0f), 1);
    qmxsound::CSoundSystem& sound = world.Sound();
    // The sounds must be playing before the steps begin, or pausing and resuming would have
    // nothing to act on.
    for (const wchar_t* name : CLevel_7::kSoundNames)
        ASSERT_TRUE(sound.Play(name)) << qmxcore::ToUtf8(name);

    struct SStep {
        const char* what;
        void (CLevel_7::*call)();
        bool playingPaused;
        int soundState;
    };
    // The order matters, as each step starts from what the one before left: resume needs the
    // paused clips and sounds, and stop then acts on running ones.
    const SStep steps[] = {
        {"pause", &CLevel_7::PauseScene, true, qmxsound::SOUND_PAUSE},
        {"resume", &CLevel_7::ResumeScene, false, qmxsound::SOUND_PLAY},
        {"stop", &CLevel_7::StopScene, false, qmxsound::SOUND_STOP},
    };
    for (const SStep& step : steps) {
        SCOPED_TRACE(step.what);
        (cage.*step.call)();
        EXPECT_EQ(upMini.IsPaused(), step.playingPaused);
        EXPECT_EQ(up.IsPaused(), step.playingPaused);
        // The clips that were never started must stay stopped through all three steps. A resume
        // that simply played every clip would fail here.
        for (int n = 2; n < CLevel_7::kVideos; ++n) {
            EXPECT_TRUE(cage.GetVideo(n)->IsStopped()) << n;
            EXPECT_FALSE(cage.GetVideo(n)->IsPaused()) << n;
        }
        for (const wchar_t* name : CLevel_7::kSoundNames)
            EXPECT_EQ(sound.GetState(name), step.soundState) << qmxcore::ToUtf8(name);
    }
}

TEST_F(LiftCage, TheHintArrowPointsAtTheButtonWhileItsExitIsClosed) {
    const int up = cage.FindObjectIndex(L"PO_B7Back8");
    const int down = cage.FindObjectIndex(L"PO_B7Back4");
    const int back = cage.FindObjectIndex(L"PO_B7BackLamp");
    const int button1 = cage.FindObjectIndex(L"S_KnopkaPush1");
    const int button2 = cage.FindObjectIndex(L"S_KnopkaPush2");
    // Taking the smallest of the five indices checks them all at once: a single missing object
    // makes it negative.
    ASSERT_GE(std::min({up, down, back, button1, button2}), 0);
    struct SCase {
        int record;
        const wchar_t* portal;
        int state;
        int expected;
        int flight;
    };
    // With its portal register at 0 an exit's arrow goes to the button instead and the last
    // argument becomes 0; at 1 both stay as asked. The last row shows that the lamp's exit is not
    // redirected even while B7Back8 is closed.
    const SCase cases[] = {
        {up, L"B7Back8", 0, button1, 0},   {up, L"B7Back8", 1, up, 1},
        {down, L"B7Back4", 0, button2, 0}, {down, L"B7Back4", 1, down, 1},
        {back, L"B7Back8", 0, back, 1},
    };
    cage.SetCallRecording(true, 100);
    for (const SCase& c : cases) {
        // Both registers are closed before the case sets its own, so nothing is carried over from
        // the row before.
        CurrentUser.LogicSaveInfo.SetSimpleState(L"portal", L"B7Back8", 0);
        CurrentUser.LogicSaveInfo.SetSimpleState(L"portal", L"B7Back4", 0);
        CurrentUser.LogicSaveInfo.SetSimpleState(L"portal", c.portal, c.state);
        cage.PointHintAt(c.record, nullptr, 1);
        ASSERT_FALSE(cage.GetRecordedCalls().empty());
        // The last recorded call is compared as text. The record in it is the one after the
        // redirect, and the middle 0 stands for the null that was passed.
        EXPECT_EQ(cage.GetRecordedCalls().back(),
                  qmxcore::FormatWide(L"PointHintAt(%d, 0, %d)", c.expected, c.flight))
            << c.record << " " << c.state;
    }
}

}  // namespace lift_scenes_test
