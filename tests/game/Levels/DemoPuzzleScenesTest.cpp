// The customs house's puzzle scenes as the demo ships them: each read from Data into its class,
// entered, and every part the class binds by name found (models, pressed and hover looks,
// click meshes, the keypad's sixty digit models), so no part is silently skipped.
#include <gtest/gtest.h>

#include <string>

#include "DemoSceneFixture.h"
#include "Levels/Level_08_MG.h"
#include "Levels/Level_35_MG1.h"
#include "Levels/Level_42MG1.h"
#include "Levels/Level_47_MG_2.h"
#include "Levels/Level_5.h"
#include "Regions/Region_30_2.h"
#include "Regions/Region_35_1.h"
#include "Regions/Region_37_1.h"
#include "Regions/Region_45_1.h"
#include "Regions/Region_55_2.h"
#include "qmxcore/Format.h"
#include "qmxgame/PointObject3D.h"

namespace demo_puzzle_scenes_test {

// Two tests that build each puzzle scene on the fixture's shared core, enter it, and ask it for
// its parts by number or by object name. Entering reads the scene, loads it and sends the start
// action; no frame is run and nothing is clicked afterwards, so what is checked is the state right
// after entry. The scenes are locals of one test and live side by side until it ends. A scene that
// fails to enter stops its whole test, while a missing part is reported and the checks go on.
class DemoPuzzleScenes : public demo_scene::DemoSceneTest {};

TEST_F(DemoPuzzleScenes, EveryPartOfEachPuzzleIsInItsScene) {
    CRegion_30_2 strongbox(&data.core);
    // Enter asserts inside itself, and a fatal failure there returns only from Enter. The wrapper
    // makes the test return too, so no part is asked of a scene that did not load.
    ASSERT_NO_FATAL_FAILURE(Enter(strongbox, L"Data\\Regions\\Back_30_reg_2.xml"));
    for (int k = 1; k <= CRegion_30_2::kButtons; ++k)
        EXPECT_TRUE(strongbox.Button(k).IsComplete()) << "strongbox button " << k;

    CRegion_45_1 harmonium(&data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(harmonium, L"Data\\Regions\\Back_45_reg_1.xml"));
    for (int k = 1; k <= CRegion_45_1::kKeys; ++k)
        EXPECT_TRUE(harmonium.Key(k).IsComplete()) << "harmonium key " << k;

    CRegion_55_2 safe(&data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(safe, L"Data\\Regions\\Back_55_reg_2.xml"));
    // Key numbers start below zero: -2 to 9 makes twelve keys. Model and hit mesh are checked
    // apart, so a failure tells which of the two is missing.
    for (int key = -2; key <= 9; ++key) {
        EXPECT_TRUE(safe.Key(key).HasModel()) << "keypad key " << key;
        EXPECT_TRUE(safe.Key(key).HasHitMesh()) << "keypad key " << key;
    }
    for (int w = 1; w <= CRegion_55_2::kWindows; ++w)
        for (int d = 0; d <= 9; ++d)
            EXPECT_NE(safe.DigitModel(w, d), nullptr) << "window " << w << " digit " << d;

    CLevel_08_MG stones(&data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(stones, L"Data\\Level\\Back_08_MG.xml"));
    for (int k = 1; k <= CLevel_08_MG::kStones; ++k) {
        EXPECT_TRUE(stones.HasStoneMesh(k)) << "stone " << k;
        // The number is padded to two digits, so stone 3 looks for S_Green_03, S_Red_03 and
        // ten_Red_03. Index 0 is a valid find, hence at least 0 rather than above it.
        for (const wchar_t* look : {L"S_Green_%.2d", L"S_Red_%.2d", L"ten_Red_%.2d"})
            EXPECT_GE(stones.FindObjectIndex(qmxcore::FormatWide(look, k)), 0) << "stone " << k;
    }
    EXPECT_GE(stones.FindObjectIndex(L"Model_Name"), 0);

    CLevel_42MG1 vine(&data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(vine, L"Data\\Level\\Back_42MG1.xml"));
    for (int k = 1; k <= CLevel_42MG1::kGrapes; ++k) {
        const CLevel_42MG1::SGrape& grape = vine.Grape(k);
        EXPECT_TRUE(grape.upModel != nullptr && grape.downModel != nullptr && grape.mesh != nullptr)
            << "grape " << k;
    }

    CLevel_5 bells(&data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(bells, L"Data\\Level\\Back_5.xml"));
    for (int k = 1; k <= CLevel_5::kRopes; ++k)
        EXPECT_TRUE(bells.Rope(k).IsComplete()) << "rope " << k;
}

// The chandler's shop's four: the snake box's tracks too, each ending on the next place.
TEST_F(DemoPuzzleScenes, EveryPartOfTheChandlerysPuzzlesIsInItsScene) {
    CLevel_35_MG1 strips(&data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(strips, L"Data\\Level\\Back_35_MG1.xml"));
    for (int k = 1; k <= CLevel_35_MG1::kStrips; ++k)
        EXPECT_NE(strips.Strip(k).model.Object, nullptr) << "strip " << k;
    for (int n = 1; n <= CLevel_35_MG1::kButtons; ++n) {
        EXPECT_TRUE(strips.Button(n).HasModel()) << "button " << n;
        EXPECT_TRUE(strips.Button(n).HasHitMesh()) << "button " << n;
    }
    EXPECT_GE(strips.FindObjectIndex(L"S_Kusok_01"), 0);

    CRegion_35_1 snakes(&data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(snakes, L"Data\\Regions\\Back_35_reg_1.xml"));
    for (int k = 1; k <= CRegion_35_1::kFigures; ++k) {
        EXPECT_TRUE(snakes.Figure(k).HasModel()) << "figure " << k;
        EXPECT_TRUE(snakes.Figure(k).HasHitMesh()) << "figure " << k;
    }
    for (int k = 1; k <= CRegion_35_1::kPlaces; ++k) {
        ASSERT_NE(snakes.Track(k), nullptr) << "track " << k;
        // One point would be both start and end, so a path between two places needs at least two.
        ASSERT_GE(snakes.Track(k)->GetCountPoint(), 2) << "track " << k;
        // The tracks form a ring: the one leading into place k is track k - 1, and track 4 leads
        // back into place 1. The 4 is written out, so it must change along with kPlaces.
        const qmxgame::CPointObject3D& into = *snakes.Track(k == 1 ? 4 : k - 1);
        // Points count from 0, so the last is count - 1. It must meet the first point of the next
        // track, or a figure would jump when it sets off again.
        const qmxmath::Vec3 end = into.GetPoint(into.GetCountPoint() - 1);
        const qmxmath::Vec3 start = snakes.Track(k)->GetPoint(0);
        EXPECT_NEAR(end.x, start.x, 0.01f) << "place " << k;
        EXPECT_NEAR(end.z, start.z, 0.01f) << "place " << k;
    }
    // The layout on entry, before any move: places 1, 3 and 4 hold figures 2, 3 and 1. A figure's
    // number is therefore not its place's number.
    EXPECT_EQ(snakes.FigureOn(1), 2);
    EXPECT_EQ(snakes.FigureOn(3), 3);
    EXPECT_EQ(snakes.FigureOn(4), 1);

    CRegion_37_1 spine(&data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(spine, L"Data\\Regions\\Back_37_reg_1.xml"));
    for (int n = 1; n <= CRegion_37_1::kVertebrae; ++n) {
        const CRegion_37_1::SVertebra& vertebra = spine.Vertebra(n);
        EXPECT_TRUE(vertebra.model != nullptr && vertebra.hover != nullptr &&
                    vertebra.mesh != nullptr)
            << "vertebra " << n;
    }

    CLevel_47_MG_2 wires(&data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(wires, L"Data\\Level\\Back_47_MG_2.xml"));
    for (int n = 1; n <= CLevel_47_MG_2::kWires; ++n) {
        for (int end = 1; end <= 2; ++end)
            EXPECT_NE(wires.End(n, end).mesh, nullptr) << "wire " << n << " end " << end;
        // Here the number is not padded, and the -1 or -2 after it is fixed text: wire 3 needs
        // S_CeliyProvod3, S_Provod3-1, S_Provod3-2, S_SelProvod3-1 and S_SelProvod3-2.
        for (const wchar_t* look : {L"S_CeliyProvod%d", L"S_Provod%d-1", L"S_Provod%d-2",
                                    L"S_SelProvod%d-1", L"S_SelProvod%d-2"})
            EXPECT_GE(wires.FindObjectIndex(qmxcore::FormatWide(look, n)), 0) << "wire " << n;
    }
}

}  // namespace demo_puzzle_scenes_test
