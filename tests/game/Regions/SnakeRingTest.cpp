// The snake box driven headless: its tracks read from a point file of the fixtures (places 1..4
// at the scene points below), each figure's click mesh carried along with it.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>

#include "../Levels/PuzzleSceneTest.h"
#include "Regions/Region_35_1.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/PointObject3D.h"

namespace snake_ring_test {

using puzzle_scene::SAt;

constexpr SAt kPlaces[4] = {{-172.0f, -8.0f}, {-116.0f, 60.0f}, {-61.0f, -13.0f}, {58.0f, -12.0f}};

// Places are numbered from 1, as in the scene, while the array starts at 0. n must be 1 to 4.
SAt PlaceAt(int n) {
    return kPlaces[n - 1];
}

using TLayout = std::array<int, 4>;  // the figure on each place, 0 free

class SnakeRingTest : public puzzle_scene::PuzzleSceneTest<CRegion_35_1> {
protected:
    SnakeRingTest() {
        for (int k = 1; k <= 3; ++k) {
            scene.AddModel(qmxcore::FormatWide(L"S_Zmey_%.2d", k));
            scene.AddModel(qmxcore::FormatWide(L"S_SelZmey_%.2d", k));
            // The meshes may all start at the origin, because the scene carries each one along
            // with its figure.
            scene.AddMesh(qmxcore::FormatWide(L"T_Zmey_%.2d", k), 0.0f, 0.0f);
        }
    }
    // The order matters: the folder has to be known to the file system before LoadTracks looks for
    // the point file, and the tracks have to be loaded before a_back_start sets the figures on
    // their places. ring names the fixture folder, so a test can choose a damaged set.
    void Enter(const wchar_t* ring = L"snake_ring") {
        qmxfile::CFileSystem& files = *core.GetFileSystem();
        files.SetRootFolder(qmxcore::FromUtf8(LW_FIXTURES_DIR));
        files.InsertPath(qmxcore::FormatWide(L"models\\%s\\", ring), 0, qmxfile::FILE_TYPE_MODEL);
        scene.LoadTracks();
        scene.OnAction(L"a_back_start", 0);
    }
    // Clicks each figure where its model stands now, so the caller needs no places. The 0.4 s let
    // a move end before the next click, which would otherwise be ignored.
    void Send(std::initializer_list<int> figures) {
        for (int k : figures) {
            const qmxmath::Vec3 at =
                scene.Model(qmxcore::FormatWide(L"S_Zmey_%.2d", k)).GetPosition3D();
            Click({at.x, at.z});
            Wait(0.4f);
        }
    }
    TLayout Layout() const {
        return {scene.FigureOn(1), scene.FigureOn(2), scene.FigureOn(3), scene.FigureOn(4)};
    }
    qmxmath::Vec3 FigureAt(int k) {
        return scene.Model(qmxcore::FormatWide(L"S_Zmey_%.2d", k)).GetPosition3D();
    }
    // Compares x and z only; the height is left out.
    void ExpectOnPlace(int k, int n) {
        const qmxmath::Vec3 at = FigureAt(k);
        EXPECT_NEAR(at.x, PlaceAt(n).x, 0.01f) << "figure " << k;
        EXPECT_NEAR(at.z, PlaceAt(n).z, 0.01f) << "figure " << k;
    }
};

TEST_F(SnakeRingTest, FiguresStartOnTheirPlacesAndABlockedOneIgnoresThePointer) {
    Enter();
    EXPECT_EQ(Layout(), (TLayout{2, 0, 3, 1}));
    ExpectOnPlace(2, 1);
    ExpectOnPlace(3, 3);
    ExpectOnPlace(1, 4);
    // goal is a point whose element 2 is z, and kGoalPlace starts at 0 for figure 1.
    for (int k = 1; k <= 3; ++k)
        EXPECT_NEAR(scene.Figure(k).goal[2], PlaceAt(CRegion_35_1::kGoalPlace[k - 1]).z, 0.01f);
    // Figure 1 stands between two occupied places: no hover, no click.
    Frame(PlaceAt(4));
    EXPECT_EQ(scene.Figure(1).GetState(), 0);
    Click(PlaceAt(4));
    Wait(0.4f);
    EXPECT_EQ(Layout(), (TLayout{2, 0, 3, 1}));
    EXPECT_TRUE(scene.sounds.empty());
    Frame(PlaceAt(1));
    EXPECT_EQ(scene.Figure(2).GetState(), 1);
}

TEST_F(SnakeRingTest, AFigureTravelsItsTrackAndArrivesAfterTheLastPoint) {
    Enter();
    // Figure 2 takes the next place, along track 1 (three points, two steps of 1/15 s).
    Click(PlaceAt(1));
    // The motion is kept on the place the figure is leaving, here place 1. It stays 0 when no move
    // starts, as the test with the damaged tracks checks.
    EXPECT_EQ(scene.Place(1).motion, 1);
    EXPECT_EQ(scene.sounds.back(), L"35_Figurka_peremeschaetsya");
    Frame(puzzle_scene::kAway);
    const qmxgame::CPointObject3D& track = *scene.Track(1);
    const qmxmath::Vec3 p0 = track.GetPoint(0);
    const qmxmath::Vec3 p1 = track.GetPoint(1);
    // A step lasts 1/15 s, so one frame of 0.02 s covers 0.02 * 15 = 0.3 of it.
    EXPECT_NEAR(FigureAt(2).x, p0.x + 0.3f * (p1.x - p0.x), 0.01f) << "a third of the first step";
    EXPECT_EQ(scene.Moving(), 1);
    // Figure 3 clicked meanwhile does not react.
    Click(PlaceAt(3));
    for (int n = 0; n < 4; ++n)
        Frame(puzzle_scene::kAway);
    // A figure belongs to the place it left until it arrives; the layout changes in one go in the
    // frame of arrival.
    EXPECT_EQ(Layout(), (TLayout{2, 0, 3, 1})) << "still on its way";
    Frame(puzzle_scene::kAway);
    EXPECT_EQ(Layout(), (TLayout{0, 2, 3, 1}));
    ExpectOnPlace(2, 2);
    EXPECT_EQ(scene.Sounds(L"35_Figurka_stop"), 1);
    // Still one sound, so the click on figure 3 during the move started nothing, neither then nor
    // after the arrival.
    EXPECT_EQ(scene.Sounds(L"35_Figurka_peremeschaetsya"), 1);
    Wait(0.2f);
    EXPECT_EQ(Layout(), (TLayout{0, 2, 3, 1}));
    // Figure 3 now can only go back, along track 2 run in reverse.
    Send({2});
    EXPECT_EQ(Layout(), (TLayout{2, 0, 3, 1})) << "figure 2 goes back";
    Send({3});
    EXPECT_EQ(Layout(), (TLayout{2, 3, 0, 1}));
    ExpectOnPlace(3, 2);
}

TEST_F(SnakeRingTest, TheSolutionCompletesOnceAndTheSkipSetsEachFigureOnItsGoal) {
    Enter();
    // Each figure steps into the free place next to it. From {2, 0, 3, 1} the layouts are {0, 2,
    // 3, 1}, {1, 2, 3, 0}, {1, 2, 0, 3}, {1, 0, 2, 3} and {0, 1, 2, 3}.
    Send({2, 1, 3, 2, 1});
    EXPECT_EQ(Layout(), (TLayout{0, 1, 2, 3}));
    EXPECT_EQ(scene.Runs(L"a_final_b35r1_mg"), 1);
    EXPECT_EQ(scene.Active(), 0);
    Wait(0.5f);
    EXPECT_EQ(scene.Runs(L"a_final_b35r1_mg"), 1);
    EXPECT_TRUE(CurrentUser.PassedMiniGames.empty());
    scene.ClearDraws();
    scene.DrawEntry(L"S_Kusok_01");
    EXPECT_EQ(scene.Draws(L"S_Zmey_01"), 0) << "no figures once solved";

    // The skip, even mid-move.
    scene.runs.clear();
    // The same scene is entered again after being solved, which must make it active and its
    // figures visible once more.
    Enter();
    scene.ClearDraws();
    scene.DrawEntry(L"S_Kusok_01");
    EXPECT_EQ(scene.Draws(L"S_Zmey_01"), 1);
    Click(PlaceAt(1));
    scene.OnAction(L"a_skip", 0);
    EXPECT_EQ(Layout(), (TLayout{0, 1, 2, 3}));
    for (int k = 1; k <= 3; ++k)
        ExpectOnPlace(k, k + 1);
    EXPECT_EQ(scene.Active(), 0);
    // Long enough for the interrupted move to have ended. Figure 2 must stay on its goal, place 3,
    // and not be carried on to place 2.
    Wait(0.3f);
    EXPECT_EQ(scene.Runs(L"a_final_b35r1_mg"), 0) << "the scene's skip data completes";
    ExpectOnPlace(2, 3);
}

TEST_F(SnakeRingTest, ASolvedBoxAtEntryShowsNoFiguresAndStaysStill) {
    Register(L"B35R1CompleteMG", 1);
    Enter();
    EXPECT_EQ(scene.Active(), 0);
    // The entry is first claimed for custom drawing and then given back, because a solved box has
    // no figures to draw.
    EXPECT_EQ(scene.customRender, (puzzle_scene::TNames{L"S_Kusok_01 1", L"S_Kusok_01 0"}));
    Click(PlaceAt(1));
    Wait(0.3f);
    EXPECT_EQ(Layout(), (TLayout{2, 0, 3, 1}));
    EXPECT_EQ(scene.Runs(L"a_final_b35r1_mg"), 0);
}

TEST_F(SnakeRingTest, AFigureSentAlongAMissingTrackStaysAndTheBoxPlaysOn) {
    Enter(L"snake_broken");
    EXPECT_EQ(scene.Track(3), nullptr);
    EXPECT_EQ(scene.Track(4)->GetCountPoint(), 1);
    // Moving figure 2 to place 2 frees place 1, which gives figure 1 on place 4 somewhere to go.
    // Only the damaged track then keeps it where it is.
    Send({2});
    EXPECT_EQ(Layout(), (TLayout{0, 2, 3, 1}));
    // Figure 1 would take track 4, which has a single point: it does not move.
    scene.sounds.clear();
    Click(PlaceAt(4));
    EXPECT_EQ(scene.Place(4).motion, 0);
    // Moving must stay 0 as well: a move that was begun but could never end would make the box
    // ignore all later clicks.
    EXPECT_EQ(scene.Moving(), 0);
    EXPECT_EQ(scene.Sounds(L"35_Figurka_peremeschaetsya"), 0);
    Wait(0.3f);
    EXPECT_EQ(Layout(), (TLayout{0, 2, 3, 1}));
    ExpectOnPlace(1, 4);
    // The box still answers: figure 2 goes back along track 1.
    Send({2});
    EXPECT_EQ(Layout(), (TLayout{2, 0, 3, 1}));
}

}  // namespace snake_ring_test
