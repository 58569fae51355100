// The demo wharf comes alive: its effects file and its path file as the game ships them.
#include <gtest/gtest.h>

#include <vector>

#include "Levels/BaseBack.h"
#include "Objects/Lampa.h"
#include "Objects/ROListopad.h"
#include "Objects/ROLuchi.h"
#include "ParticleEngine/ParticleEffect.h"
#include "SceneTestData.h"
#include "qmxgame/BaseGeometryObject.h"

namespace {

using testing_support::LogCount;
using testing_support::SceneTestData;

// Drives a bare CBaseBack without episode, panel or clicks, so time passes only in the Update and
// UpdatePathObjects calls made here, in steps chosen to land on the moments checked.
TEST(WharfLiving, EffectsAndPathsOfTheDemoWharfLoadAndRun) {
    SceneTestData data;
    CBaseBack wharf(&data.core);
    ASSERT_EQ(wharf.Init(L"Data\\Level\\Back_Wharf.xml"), 1);
    ASSERT_EQ(wharf.Load(1), 1);
    const auto& records = wharf.GetRenderObjects();
    const SRenderObject& glow = records[wharf.FindObjectIndex(L"A_lamp_glow")];
    ASSERT_NE(dynamic_cast<CLampa*>(glow.Object), nullptr);
    EXPECT_EQ(glow.RotateSpeed, 0.5f);
    EXPECT_EQ(glow.Render2D, 1);
    const SRenderObject& sparks = records[wharf.FindObjectIndex(L"V_demoSparks")];
    EXPECT_NE(dynamic_cast<ParticleEngine::CParticleEffect*>(sparks.Object), nullptr);
    EXPECT_EQ(LogCount(L"Load PARTICLE_EFFECT"), 0) << "its place is a model of the file";
    EXPECT_EQ(records[wharf.FindObjectIndex(L"V_lantern_clip")].Render2D, 1);
    auto* leaves =
        dynamic_cast<CROListopad*>(records[wharf.FindObjectIndex(L"A_wharf_leaves")].Object);
    ASSERT_NE(leaves, nullptr);
    EXPECT_EQ(leaves->GetModelCount(), 2);
    EXPECT_EQ(leaves->GetNum(), 24);
    auto* rays = dynamic_cast<CROLuchi*>(records[wharf.FindObjectIndex(L"A_wharf_rays")].Object);
    ASSERT_NE(rays, nullptr);
    ASSERT_NE(rays->GetModel(), nullptr);
    rays->Update(4.0f);
    // The rays' opacity follows a curve, so after four seconds the test asks for a range, 0.25 to
    // 0.7, and not for one exact value.
    EXPECT_GE(rays->GetCurveAlpha(), 0.25f);
    EXPECT_LE(rays->GetCurveAlpha(), 0.7f);

    ASSERT_EQ(wharf.GetPathObjects().size(), 2u);
    const int gull = wharf.FindObjectIndex(L"S_gull_flight");
    wharf.StartPathObject(L"po_gull_crossing", L"", 0);
    // The crossing is sampled twice, at 3 seconds with the gull at height 400 and at 6 seconds,
    // when it is over and the gull is hidden again. It has to finish first, as the landing below
    // moves the same gull.
    wharf.UpdatePathObjects(3.0f);
    auto* bird = dynamic_cast<qmxgame::CBaseGeometryObject*>(records[gull].Object);
    ASSERT_NE(bird, nullptr);
    EXPECT_NEAR(bird->GetPosition3D().z, 400.0f, 1e-3f);
    wharf.UpdatePathObjects(3.0f);
    EXPECT_EQ(records[gull].Visible, 0);

    // The door's look: a waited landing holds the scene as mode 7 until it lands.
    wharf.StartPathObject(L"po_gull_landing", L"", 1);
    // The landing was started with 1 as its last argument, the crossing with 0. Mode 7 stands
    // alone in the list, so the finished crossing left no mode behind.
    EXPECT_EQ(wharf.GetModes(), std::vector<int32_t>{7});
    EXPECT_EQ(wharf.GetInputBlockCount(), 1);
    EXPECT_EQ(records[gull].Visible, 1);
    // One step of the landing's full two seconds is enough to finish it: the mode and the input
    // block must go together, and the gull must stand at its end point, x 340.
    wharf.UpdatePathObjects(2.0f);
    EXPECT_TRUE(wharf.GetModes().empty());
    EXPECT_EQ(wharf.GetInputBlockCount(), 0);
    EXPECT_NEAR(bird->GetPosition3D().x, 340.0f, 1e-3f);
}

}  // namespace
