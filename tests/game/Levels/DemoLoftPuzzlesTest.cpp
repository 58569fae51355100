// The net loft's four puzzle scenes as the demo ships them: each read from Data into its class,
// entered, every part the class binds found, and played to its end by clicks and drags on the
// scene points of its click meshes (a cursor without a camera: the scene point (x, z) is the
// 2D point (x, -z)).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DemoSceneFixture.h"
#include "Levels/Level_10_MG.h"
#include "Levels/Level_14_MG.h"
#include "Levels/Level_24_MG11.h"
#include "Levels/Level_26_MG.h"
#include "Objects/SimpleFrameAnim.h"
#include "Player/SUserInfo.h"
#include "qmxcore/Format.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

namespace demo_loft_puzzles_test {

using qmxmath::Vec3;

class DemoLoftPuzzles : public demo_scene::DemoSceneTest {
protected:
    template <class TScene>
    Vec3 MeshAt(TScene& scene, const std::wstring& name) {
        qmxgame::CTriangleObject3D* mesh = scene.GetTMesh(name);
        EXPECT_NE(mesh, nullptr) << qmxcore::ToUtf8(name);
        return mesh != nullptr ? mesh->GetPosition3D() : demo_scene::kAway;
    }
};

TEST_F(DemoLoftPuzzles, TheTilePathLightsTheFloor) {
    CLevel_10_MG floor(&data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(floor, L"Data\\Level\\Back_10_MG.xml"));
    for (int n = 1; n <= CLevel_10_MG::kTiles; ++n) {
        const auto& cell =
            floor.Board().cells[CLevel_10_MG::kPath[n - 1][0]][CLevel_10_MG::kPath[n - 1][1]];
        EXPECT_TRUE(cell.model && cell.mesh) << "tile " << n;
    }
    for (const auto& arrow : floor.Board().directions)
        EXPECT_NE(arrow.model, nullptr);
    for (int k = 1; k < 4; ++k)
        EXPECT_NE(floor.Board().kinds[k].model, nullptr);
    // The cells of the path lie where the class's rows and columns say: rows along x,
    // columns down the picture.
    const Vec3 first = MeshAt(floor, L"T_Paz_01");
    const Vec3 second = MeshAt(floor, L"T_Paz_02");
    EXPECT_NEAR(second.z - first.z, -110.0f, 0.5f);
    EXPECT_NEAR(MeshAt(floor, L"T_Paz_04").x - MeshAt(floor, L"T_Paz_03").x, 110.0f, 0.5f);
    floor.OnAction(L"Level_10_MG_Start", 0);
    for (int n = 1; n <= CLevel_10_MG::kTiles; ++n)
        Click(floor, MeshAt(floor, qmxcore::FormatWide(L"T_Paz_%.2d", n)));
    Wait(floor, 0.5f);
    EXPECT_EQ(floor.Board().state, CLevel_10_MG::kSolved);
    EXPECT_EQ(CurrentUser.PassedMiniGames, std::vector<std::wstring>{L"B10_MG"});
}

TEST_F(DemoLoftPuzzles, TheMagnetIsCarriedToTheNail) {
    CLevel_14_MG board(&data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(board, L"Data\\Level\\Back_14_MG.xml"));
    const auto& magnet = board.Magnet();
    EXPECT_TRUE(magnet.models[0] && magnet.mesh && magnet.nail.models[0] && magnet.nail.mesh);
    EXPECT_NE(board.GetTMesh(L"TFP_B14Gvozd"), nullptr);
    board.OnAction(L"Level_14_MG_Start", 0);
    Click(board, MeshAt(board, L"T_Magnit"));
    ASSERT_EQ(magnet.isCarried, 1);
    const Vec3 nail = MeshAt(board, L"T_Gvozd_01");
    Frame(board, {nail.x / 2.0f, 0.0f, nail.z / 2.0f});
    Frame(board, nail);
    EXPECT_EQ(magnet.nail.stuck, 1);
    Wait(board, 0.3f);
    EXPECT_EQ(magnet.state, CLevel_14_MG::kDone);
    EXPECT_EQ(magnet.solvedSignalled, 1);
}

TEST_F(DemoLoftPuzzles, TheMarkersAreDraggedToTheirHeights) {
    CLevel_26_MG rails(&data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(rails, L"Data\\Level\\Back_26_MG.xml"));
    const float targets[5] = {30.0f, 150.0f, 100.0f, 60.0f, 180.0f};
    for (int i = 0; i < CLevel_26_MG::kSliders; ++i) {
        const auto& slider = rails.Slider(i);
        EXPECT_TRUE(slider.model && slider.glow && slider.mesh) << i;
        EXPECT_TRUE(slider.upper->model && slider.upper->glow && slider.lower->model &&
                    slider.lower->glow)
            << i;
        EXPECT_EQ(slider.target, targets[i]) << i;
    }
    rails.OnAction(L"a_b26_start_mg", 0);
    for (int i = 4; i >= 0; --i) {
        const auto& slider = rails.Slider(i);
        const Vec3 from = slider.mesh->GetPosition3D();
        const float by = slider.target - slider.Height();
        Frame(rails, from, 'd');
        const int steps = static_cast<int>(std::ceil(std::fabs(by) / 5.0f));
        for (int s = 1; s <= steps; ++s)
            Frame(rails,
                  {from.x, 0.0f, from.z + by * static_cast<float>(s) / static_cast<float>(steps)});
        Frame(rails, {from.x, 0.0f, from.z + by}, 'u');
    }
    for (int i = 0; i < CLevel_26_MG::kSliders; ++i)
        EXPECT_NEAR(rails.Slider(i).Height(), targets[i], 0.01f) << i;
    EXPECT_EQ(rails.State(), CLevel_26_MG::kInactive) << "completed";
}

TEST_F(DemoLoftPuzzles, ADraggedPlaneCarriesThePlanesToItsLeft) {
    // The task says a plane moves every plane to its left: a plane carries those before it in
    // the list, so the list runs left to right on the scene.
    CLevel_26_MG rails(&data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(rails, L"Data\\Level\\Back_26_MG.xml"));
    for (int i = 1; i < CLevel_26_MG::kSliders; ++i) {
        const auto& left = rails.Slider(i - 1);
        const auto& right = rails.Slider(i);
        ASSERT_TRUE(left.model && right.model && left.upper->model && right.upper->model) << i;
        EXPECT_LT(left.model->GetPosition3D().x, right.model->GetPosition3D().x) << i;
        // Each plane's stops stand on its own rail.
        EXPECT_NEAR(right.upper->model->GetPosition3D().x, right.model->GetPosition3D().x, 1.0f)
            << i;
        EXPECT_NEAR(right.lower->model->GetPosition3D().x, right.model->GetPosition3D().x, 1.0f)
            << i;
    }
}

TEST_F(DemoLoftPuzzles, TheTwelvePairsAreFound) {
    CurrentUser.LogicSaveInfo.SetSimpleState(L"find", L"B24MG11ActiveNow", 1);
    CLevel_24_MG11 table(&data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(table, L"Data\\Level\\Back_24_MG11.xml"));
    for (int k = 0; k < CLevel_24_MG11::kTiles; ++k) {
        // Each tile's record is the first frame of its turn, a model of the scene's file: a
        // scene made from its binary twin makes the record's model and logs no error row.
        const std::wstring record =
            qmxcore::FormatWide(L"O_plitka%s%d_01", k < 12 ? L"A" : L"B", k % 12 + 1);
        qmxgame::CStaticObject3D model(&data.core);
        EXPECT_NE(model.LoadModel(L"Back_24_MG11.qmxm", record.c_str(), 8, 0), 0)
            << qmxcore::ToUtf8(record);
        EXPECT_TRUE(table.Tile(k).object && table.Tile(k).mesh) << "tile " << k;
        EXPECT_NE(table.GetStaticObject(CLevel_24_MG11::GlowName(k)), nullptr) << k;
    }
    EXPECT_EQ(table.IsActive(), 1);
    for (int k = 0; k < CLevel_24_MG11::kPairs; ++k) {
        Click(table, table.Tile(k).mesh->GetPosition3D());
        Wait(table, 0.34f);
        Click(table, table.Tile(k + 12).mesh->GetPosition3D());
        Wait(table, 0.9f);
    }
    EXPECT_EQ(table.Found(), 24);
    EXPECT_EQ(table.IsActive(), 0);
    EXPECT_EQ(CurrentUser.PassedMiniGames, std::vector<std::wstring>{L"B24_MG11"});
}

// Two tiles that are no pair turn back, but not before a player has seen them: the second
// one's face stays in sight over a second from the click, and then its back shows again.
TEST_F(DemoLoftPuzzles, AWrongPairShowsItsFacesLongEnoughToBeSeen) {
    CurrentUser.LogicSaveInfo.SetSimpleState(L"find", L"B24MG11ActiveNow", 1);
    CLevel_24_MG11 table(&data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(table, L"Data\\Level\\Back_24_MG11.xml"));
    const CSimpleFrameAnim* flip = table.Tile(13).object;
    ASSERT_NE(flip, nullptr);
    auto showsFace = [flip] {
        const auto& frames = flip->GetFrames();
        const size_t at = static_cast<size_t>(flip->GetFrameIndex());
        return at < frames.size() && frames[at]->GetNameModel() == L"O_plitkaB2_03";
    };
    // A1, then B2.
    Click(table, table.Tile(0).mesh->GetPosition3D());
    Wait(table, 0.34f);
    Click(table, table.Tile(13).mesh->GetPosition3D());
    // The episode moves the scene's effects as the level plays.
    int faceFrames = 0;
    for (int n = 0; n < 150; ++n) {
        table.UpdateScene(0.02f, &cursor);
        Frame(table, demo_scene::kAway);
        faceFrames += showsFace() ? 1 : 0;
    }
    EXPECT_GE(static_cast<float>(faceFrames) * 0.02f, 1.0f) << faceFrames << " frames";
    EXPECT_FALSE(showsFace()) << "the tile turned back";
    EXPECT_EQ(table.Found(), 0);
    EXPECT_LT(table.First(), 0);
}

}  // namespace demo_loft_puzzles_test
