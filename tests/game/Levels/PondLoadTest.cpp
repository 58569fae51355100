// A pond owns its edge and its ripple from Load to UnLoad: read from the scene's model and
// effect files, or left empty (with an error in the log) when they are missing, and the pond
// plays on without them.
#include <gtest/gtest.h>

#include <filesystem>

#include "Levels/Level_32_MG1.h"
#include "Levels/Level_33_MG1.h"
#include "SceneTestData.h"
#include "qmxgame/MouseCursor.h"

namespace pond_load_test {

constexpr const wchar_t* kPondScene = L"Data\\Level\\level_without_render_object.xml";

class PondLoadTest : public ::testing::Test {
protected:
    PondLoadTest() {
        data.CopyFixture("level_without_render_object.xml");
        std::filesystem::copy_file(
            std::filesystem::path(LW_FIXTURES_DIR) / "models" / "pond_edge.qmxp",
            std::filesystem::path(data.temp.Path()) / "Data/Models/P_B32MG1granicy.QMXP",
            std::filesystem::copy_options::overwrite_existing);
    }

    testing_support::SceneTestData data;
    qmxgame::CMouseCursor cursor{&data.core};
};

TEST_F(PondLoadTest, TheEdgeIsReadAtLoadAndLetGoAtUnLoad) {
    CLevel_32_MG1 pond(&data.core);
    ASSERT_EQ(pond.Init(kPondScene), 1);
    ASSERT_EQ(pond.Load(1), 1);
    pond.OnAction(L"a_back_start", 0);
    ASSERT_EQ(pond.BoundaryPoints().size(), 5u);
    EXPECT_EQ(pond.BoundaryPoints()[2].x, 0.0f);
    EXPECT_EQ(pond.BoundaryPoints()[2].z, 300.0f);
    EXPECT_GE(testing_support::LogCount(L"VH_B32MG_krugpush"), 1) << "the missing ripple is logged";
    pond.UpdateLevel(0.02f, &cursor);
    pond.UnLoad(1);
    EXPECT_TRUE(pond.BoundaryPoints().empty());
    for (const SFloatingItem& item : CLevel_32_MG1::FloatingItems) {
        EXPECT_EQ(item.Model, nullptr);
        EXPECT_EQ(item.Reach, 0.0f);
        EXPECT_EQ(item.Drifting, 0);
    }
}

TEST_F(PondLoadTest, APondWithoutItsEdgeFilePlaysOn) {
    // The demo ships the edge: this pond's copy has lost it.
    std::filesystem::remove(std::filesystem::path(data.temp.Path()) /
                            "Data/Models/Back_33_MG1.QMXP");
    CLevel_33_MG1 pond(&data.core);
    ASSERT_EQ(pond.Init(kPondScene), 1);
    ASSERT_EQ(pond.Load(1), 1);
    pond.OnAction(L"a_back_start", 0);
    EXPECT_TRUE(pond.BoundaryPoints().empty());
    for (int frame = 0; frame < 10; ++frame)
        pond.UpdateLevel(0.02f, &cursor);
    pond.OnAction(L"a_skip", 0);
    pond.UpdateLevel(0.3f, &cursor);
    EXPECT_EQ(pond.IsSkipping(), 0);
    pond.UnLoad(1);
}

}  // namespace pond_load_test
