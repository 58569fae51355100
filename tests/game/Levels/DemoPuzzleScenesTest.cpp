// The customs house's puzzle scenes as the demo ships them: each read from Data into its class,
// entered, and every part the class binds by name found (models, pressed and hover looks,
// click meshes, the keypad's sixty digit models), so no part is silently skipped.
#include <gtest/gtest.h>

#include <string>

#include "Levels/Level_08_MG.h"
#include "Levels/Level_42MG1.h"
#include "Levels/Level_5.h"
#include "Regions/Region_30_2.h"
#include "Regions/Region_45_1.h"
#include "Regions/Region_55_2.h"
#include "SceneTestData.h"
#include "qmxcore/Format.h"

namespace demo_puzzle_scenes_test {

class DemoPuzzleScenes : public ::testing::Test {
protected:
    template <class TScene>
    void Enter(TScene& scene, const std::wstring& path) {
        ASSERT_EQ(scene.Init(path), 1);
        ASSERT_EQ(scene.Load(1), 1);
        scene.OnAction(L"a_back_start", 0);
    }
    testing_support::SceneTestData data;
};

TEST_F(DemoPuzzleScenes, EveryPartOfEachPuzzleIsInItsScene) {
    CRegion_30_2 strongbox(&data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(strongbox, L"Data\\Regions\\Back_30_reg_2.xml"));
    for (int k = 1; k <= CRegion_30_2::kButtons; ++k)
        EXPECT_TRUE(strongbox.Button(k).IsComplete()) << "strongbox button " << k;

    CRegion_45_1 harmonium(&data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(harmonium, L"Data\\Regions\\Back_45_reg_1.xml"));
    for (int k = 1; k <= CRegion_45_1::kKeys; ++k)
        EXPECT_TRUE(harmonium.Key(k).IsComplete()) << "harmonium key " << k;

    CRegion_55_2 safe(&data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(safe, L"Data\\Regions\\Back_55_reg_2.xml"));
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

}  // namespace demo_puzzle_scenes_test
