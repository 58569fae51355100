// Camera zoom: zooming in and out over time, the clamped view, the camera-revealed
// objects, mode 2's start and end records, and the cancel of "end2".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Levels/BaseBack.h"
#include "Logic/KeywordCodes.h"
#include "Player/SActionCommand.h"
#include "SceneTestData.h"
#include "qmxgame/StaticObject3D.h"

namespace {

using qmxmath::Vec3;
using testing_support::LogCount;
using testing_support::SceneTestData;

// Mode 2 current while a test says so; pops counted and taken off the list with their
// camera move, as leaving mode 2 does.
class CZoomScene : public CBaseBack {
public:
    using CBaseBack::CBaseBack;
    // Writes the list directly, so no mode is entered or left by it; tests use it to put mode 2
    // back after a finished zoom has taken it off.
    void SetModes(std::vector<int32_t> modes) { mModes = std::move(modes); }
    void AddMove(const SCameraMove& move) { mCameraMoves.push_back(move); }
    // Stands in for the base's pop. Both lists are checked first, because many tests call ZoomTo
    // directly and so have a mode but no camera record, and erasing begin() of an empty vector is
    // undefined.
    void PopMode(int /*param*/) override {
        ++pops;
        if (!mCameraMoves.empty())
            mCameraMoves.erase(mCameraMoves.begin());
        if (!mModes.empty())
            mModes.erase(mModes.begin());
    }
    int pops = 0;
};

// Each test gets a freshly loaded scene with mode 2 already current and no camera record, so it
// can call ZoomTo itself and then drive time by hand through UpdateZoom.
class SceneZoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(scene.Init(L"Data\\Level\\Back_Wharf.xml"), 1);
        ASSERT_EQ(scene.Load(1), 1);
        // Without mode 2 in the list an unforced UpdateZoom leaves the zoom where it is, and
        // TimeIn would run to its cap.
        scene.SetModes({2});
    }
    // Seconds of 1/100 s frames until the zoom state leaves `state`.
    float TimeIn(int state) {
        // Counts whole frames, so a result can lie one frame past the exact time; the tests allow
        // 0.011 s for that. The cap of 100000 frames turns a state that never ends into a wrong
        // time of about 1000 s instead of a hang.
        int frames = 0;
        while (scene.GetZoomState() == state && frames < 100000) {
            scene.UpdateZoom(0.01f, 0);
            ++frames;
        }
        return static_cast<float>(frames) * 0.01f;
    }
    // Row 3 of the matrix holds the translation: column 0 is x and column 2 is z.
    float ViewX() const { return scene.GetViewMatrix()(3, 0); }
    float ViewZ() const { return scene.GetViewMatrix()(3, 2); }

    SceneTestData data;
    // Declared after data because its constructor takes the address of data.core; members are
    // destroyed in reverse order, so the scene also goes first.
    CZoomScene scene{&data.core};
};

// Runs one full zoom-in and zoom-out per case on the same scene, so it also shows that a finished
// zoom-out leaves the scene ready for the next ZoomTo. For zoom 1.5 at speed 1 the factor is 1.5 /
// 2 = 0.75, which gives 0.5 x 0.75 = 0.375 s in and 0.75 s out.
TEST_F(SceneZoomTest, ZoomTimesFollowSpeedAndSmallZooms) {
    struct SCase {
        float zoom, speed, in, out;
    };
    // In takes 0.5 / speed, out 1 / speed; below 2.0 both shorten by zoom / 2.
    const std::vector<SCase> cases = {{0.0f, 1.0f, 0.5f, 1.0f},
                                      {2.0f, 2.0f, 0.25f, 0.5f},
                                      {4.0f, 0.5f, 1.0f, 2.0f},
                                      {1.5f, 1.0f, 0.375f, 0.75f}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.zoom);
        scene.SetModes({2});
        ASSERT_TRUE(scene.ZoomTo({0.0f, 0.0f, 0.0f}, c.zoom, 0.0f, c.speed, 1));
        // A zoom of 0 asks for the default of 2.0, which is why the first case has the full,
        // unshortened times.
        EXPECT_EQ(scene.GetTargetZoom(), c.zoom == 0.0f ? 2.0f : c.zoom);
        // Every case passes a frame scale of 0, which is likewise replaced by 2.0.
        EXPECT_EQ(scene.GetTargetFrameScale(), 2.0f);
        EXPECT_NEAR(TimeIn(1), c.in, 0.011f);
        EXPECT_EQ(scene.GetZoomState(), 2);
        // Compared exactly: the last step must land on the target itself, not on a sum of steps
        // close to it.
        EXPECT_EQ(scene.GetCurrentZoom(), scene.GetTargetZoom());
        EXPECT_TRUE(scene.GetModes().empty()) << "the zoom-in ends mode 2";
        // The zoom-in has just taken mode 2 off the list, and the zoom-out needs it to advance.
        scene.SetModes({2});
        ASSERT_TRUE(scene.ZoomOut());
        EXPECT_NEAR(TimeIn(3), c.out, 0.011f);
        EXPECT_EQ(scene.GetZoomState(), 0);
        EXPECT_EQ(scene.GetCurrentZoom(), 1.0f);
    }
}

TEST_F(SceneZoomTest, TheViewNeverShowsThePicturesEdge) {
    ASSERT_TRUE(scene.ZoomTo({700.0f, 0.0f, -500.0f}, 2.0f, 2.0f, 1.0f, 1));
    TimeIn(1);
    // 700 is 512 at most, and the view stops at 512 x (1 - 1/2).
    EXPECT_NEAR(scene.GetZoomPosition().x, 256.0f, 1e-3f);
    // The translation is the negated position times the zoom, so a stop at 256 becomes -512 in the
    // matrix.
    EXPECT_NEAR(ViewX(), -256.0f * 2.0f, 1e-2f);
    EXPECT_NEAR(scene.GetZoomPosition().z, -135.0f, 1e-3f);
    EXPECT_EQ(scene.GetViewMatrix()(0, 0), 2.0f);
    // Only x and z are scaled by the zoom; y keeps its size.
    EXPECT_EQ(scene.GetViewMatrix()(1, 1), 1.0f);
    EXPECT_EQ(scene.GetViewMatrix()(2, 2), 2.0f);
    // The records follow the view.
    auto* crate = dynamic_cast<qmxgame::CStaticObject3D*>(
        scene.GetRenderObjects()[scene.FindObjectIndex(L"S_crate_1")].Object);
    // The cast gives null when the record's object is of another type, and the next check would
    // read through it.
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->GetWorldMatrix3D()(3, 0), ViewX());
}

TEST_F(SceneZoomTest, ARegionsViewSitsFiftyFurtherInZ) {
    // Having a parent is what makes the scene a region here. The 50 is added after the scaling:
    // -100 x 2 + 50 = -150, not (-100 + 50) x 2.
    CBaseBack parent(&data.core);
    scene.SetParent(&parent);
    ASSERT_TRUE(scene.ZoomTo({0.0f, 0.0f, 100.0f}, 2.0f, 2.0f, 1.0f, 1));
    TimeIn(1);
    EXPECT_NEAR(ViewZ(), -100.0f * 2.0f + 50.0f, 1e-3f);
    // The parent is a local of this test while the scene belongs to the fixture, so the link is
    // cut before the parent is destroyed.
    scene.SetParent(nullptr);
}

TEST_F(SceneZoomTest, ModeTwoStartsAndEndsOrPopsAtOnce) {
    SCameraMove start;
    start.Kind = L"start";
    start.Target = L"S_crate_1";
    start.Zoom = 2.0f;
    start.FrameScale = 2.0f;
    start.Speed = 1.0f;
    SCameraMove end;
    end.Kind = L"end";

    // "end" while not zoomed: nothing to do.
    scene.AddMove(end);
    // Enters the mode by hand, which makes the scene act on the camera record waiting in the list.
    scene.EnterCameraMoveMode(0);
    EXPECT_EQ(scene.pops, 1);
    EXPECT_EQ(scene.GetZoomState(), 0);

    // The pop above removed mode 2 together with the "end" record, and the zoom needs the mode to
    // advance.
    scene.SetModes({2});
    scene.AddMove(start);
    scene.EnterCameraMoveMode(0);
    // The count stays at 1, since a "start" that really begins a zoom keeps its mode until the
    // zoom is done.
    EXPECT_EQ(scene.pops, 1);
    EXPECT_EQ(scene.GetZoomState(), 1);
    scene.UpdateZoom(0.1f, 0);
    // A copy, so the comparison below is with the view as it was before the second "start".
    const qmxmath::Mat4 view = scene.GetViewMatrix();
    // A second "start" meanwhile pops at once and leaves the view.
    scene.AddMove(start);
    scene.EnterCameraMoveMode(0);
    EXPECT_EQ(scene.pops, 2);
    EXPECT_EQ(scene.GetViewMatrix()(3, 0), view(3, 0));
    EXPECT_EQ(scene.GetViewMatrix()(0, 0), view(0, 0));

    // A target no record holds.
    start.Target = L"S_nowhere";
    EXPECT_FALSE(scene.ZoomToObject(start.Target, 2.0f, 2.0f, 1.0f, 1));
}

TEST_F(SceneZoomTest, CameraObjectsAppearByHalfTheZoomOut) {
    ASSERT_TRUE(scene.ZoomTo({0.0f, 0.0f, 0.0f}, 2.0f, 2.0f, 1.0f, 1));
    TimeIn(1);
    scene.AddCameraObject(L"object", L"", L"S_crate_1");
    qmxgame::CBaseObject* crate =
        scene.GetRenderObjects()[scene.FindObjectIndex(L"S_crate_1")].Object;
    // Adding the object while zoomed in hides it at once.
    EXPECT_EQ(crate->GetAlpha(), 0.0f);
    scene.SetModes({2});
    ASSERT_TRUE(scene.ZoomOut());
    EXPECT_EQ(crate->GetAlpha(), 0.0f);
    // At speed 1 the zoom-out lasts 1 s and the objects fade in over its first half: 0.25 s gives
    // 0.25 / 0.5 = 0.5, and 0.5 s gives full alpha.
    scene.UpdateZoom(0.25f, 0);
    EXPECT_NEAR(crate->GetAlpha(), 0.5f, 1e-5f);
    scene.UpdateZoom(0.25f, 0);
    EXPECT_EQ(crate->GetAlpha(), 1.0f);
    // The last half second brings the total to 1 s, which ends the zoom-out and empties the list
    // of camera objects.
    scene.UpdateZoom(0.5f, 0);
    EXPECT_EQ(scene.GetZoomState(), 0);
    EXPECT_TRUE(scene.GetCameraObjects().empty());
}

TEST_F(SceneZoomTest, WithoutModeTwoOnlyAForcedUpdateMoves) {
    ASSERT_TRUE(scene.ZoomTo({100.0f, 0.0f, 0.0f}, 2.0f, 2.0f, 1.0f, 1));
    scene.SetModes({});
    // One second would be twice the time this zoom-in needs, so the unchanged state is due to the
    // missing mode, not to a step that is too short.
    scene.UpdateZoom(1.0f, 0);
    EXPECT_EQ(scene.GetZoomState(), 1);
    scene.UpdateZoom(1.0f, 1);
    EXPECT_EQ(scene.GetZoomState(), 2);
    EXPECT_EQ(scene.pops, 0) << "a forced zoom-in pops nothing";
}

TEST_F(SceneZoomTest, EndTwoCancelsEveryZoomAtOnce) {
    ASSERT_TRUE(scene.ZoomTo({100.0f, 0.0f, 50.0f}, 3.0f, 2.0f, 1.0f, 1));
    TimeIn(1);
    // The second mode is there to show that the cancel clears the whole list and not just mode 2.
    scene.SetModes({2, 7});
    scene.CancelZoom();
    EXPECT_EQ(scene.GetZoomState(), 0);
    EXPECT_EQ(scene.GetTargetZoom(), 1.0f);
    EXPECT_EQ(scene.GetTargetFrameScale(), 1.0f);
    EXPECT_TRUE(scene.GetModes().empty());
    EXPECT_TRUE(scene.GetCameraMoves().empty());
    EXPECT_EQ(ViewX(), 0.0f);
    EXPECT_EQ(scene.GetViewMatrix()(0, 0), 1.0f);
    EXPECT_TRUE(scene.ZoomTo({0.0f, 0.0f, 0.0f}, 2.0f, 2.0f, 1.0f, 1)) << "a new zoom may start";
}

TEST_F(SceneZoomTest, NegativeZoomOrSpeedIsLoggedAndReplaced) {
    ASSERT_TRUE(scene.ZoomTo({0.0f, 0.0f, 0.0f}, -3.0f, 2.0f, -1.0f, 1));
    EXPECT_EQ(scene.GetTargetZoom(), 2.0f);
    EXPECT_EQ(LogCount(L"ZoomTo: zoom -3.000000 is negative, 2.0 used."), 1);
    EXPECT_EQ(LogCount(L"ZoomTo: speed -1.000000 never ends the zoom, 1.0 used."), 1);
    // The time proves that the replaced speed is really used: 0.5 / 1.0 = 0.5 s.
    EXPECT_NEAR(TimeIn(1), 0.5f, 0.011f) << "mode 2 ends";
}

// The mode queue itself drives a camera move: the zoom holds input while it runs, pops
// itself when done, and leaving the mode takes its record.
class CQueuedZoomScene : public CBaseBack {
public:
    using CBaseBack::CBaseBack;
    // Adds only the record. The mode is pushed separately, one PushMode(2) for each record, and
    // the base's own PopMode runs here.
    void AddMove(const SCameraMove& move) { mCameraMoves.push_back(move); }
};

TEST(SceneZoomQueue, AQueuedMoveZoomsInThenOutAndFreesTheQueue) {
    SceneTestData data;
    CQueuedZoomScene scene(&data.core);
    ASSERT_EQ(scene.Init(L"Data\\Level\\Back_Wharf.xml"), 1);
    ASSERT_EQ(scene.Load(1), 1);
    SCameraMove start;
    start.Kind = L"start";
    start.Target = L"S_crate_1";
    start.Zoom = 2.0f;
    start.FrameScale = 2.0f;
    start.Speed = 1.0f;
    SCameraMove end;
    end.Kind = L"end";
    // Both records go in before the modes, because the first push starts the zoom at once from the
    // record at the front.
    scene.AddMove(start);
    scene.AddMove(end);
    scene.PushMode(2);
    scene.PushMode(2);
    EXPECT_EQ(scene.GetZoomState(), 1);
    // Two modes are queued but input is blocked once: the waiting move holds nothing yet.
    EXPECT_EQ(scene.GetInputBlockCount(), 1);
    struct SPhase {
        const char* what;
        int zoomState;
        size_t modes;
    };
    const SPhase phases[] = {{"zoomed in: the out move starts", 3, 1}, {"zoomed out", 0, 0}};
    for (const SPhase& phase : phases) {
        SCOPED_TRACE(phase.what);
        const size_t modesBefore = scene.GetModes().size();
        // A phase ends when a mode leaves the list. The cap of 1000 frames is 10 s, far above the
        // 0.5 s in and 1 s out of this move.
        for (int frame = 0; frame < 1000 && scene.GetModes().size() == modesBefore; ++frame)
            scene.UpdateZoom(0.01f, 0);
        EXPECT_EQ(scene.GetZoomState(), phase.zoomState);
        EXPECT_EQ(scene.GetModes().size(), phase.modes);
        EXPECT_EQ(scene.GetCameraMoves().size(), phase.modes);
    }
    EXPECT_EQ(scene.GetInputBlockCount(), 0);
    EXPECT_EQ(scene.GetBusyCount(), 0);
}

// The command "end2" cancels a running move at once: the modes go without their leave steps
// (nothing pops, both counts are simply reset), and the scene is idle again at once.
TEST(SceneZoomQueue, EndTwoByItsCommandLeavesTheSceneIdle) {
    SceneTestData data;
    CQueuedZoomScene scene(&data.core);
    ASSERT_EQ(scene.Init(L"Data\\Level\\Back_Wharf.xml"), 1);
    ASSERT_EQ(scene.Load(1), 1);
    SCameraMove start;
    start.Kind = L"start";
    start.Target = L"S_crate_1";
    start.Zoom = 2.0f;
    start.FrameScale = 2.0f;
    start.Speed = 1.0f;
    scene.AddMove(start);
    scene.PushMode(2);
    // Ten frames are 0.1 s of a 0.5 s zoom-in, so the cancel arrives while the zoom is still
    // running.
    for (int frame = 0; frame < 10; ++frame)
        scene.UpdateZoom(0.01f, 0);
    ASSERT_EQ(scene.GetZoomState(), 1);
    ASSERT_EQ(scene.GetInputBlockCount(), 1);
    ASSERT_FALSE(scene.IsIdle());
    ASSERT_FALSE(scene.CanOpenMenu());

    SActionCommand end2;
    end2.verb = AV_Run;
    end2.type = AT_CameraMove;
    // Written in capitals to show that the case of the parameter does not matter.
    end2.par1 = L"END2";
    scene.ExecuteCommand(end2, 0, 1);
    EXPECT_EQ(scene.GetZoomState(), 0);
    EXPECT_EQ(scene.GetTargetZoom(), 1.0f);
    EXPECT_TRUE(scene.GetModes().empty());
    EXPECT_TRUE(scene.GetCameraMoves().empty());
    EXPECT_EQ(scene.GetInputBlockCount(), 0);
    EXPECT_TRUE(scene.IsIdle());
    EXPECT_TRUE(scene.CanOpenMenu());
    EXPECT_EQ(scene.GetViewMatrix()(0, 0), 1.0f);
    EXPECT_EQ(scene.GetViewMatrix()(3, 0), 0.0f);
}

}  // namespace
