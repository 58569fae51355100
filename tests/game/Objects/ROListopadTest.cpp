// Falling leaves with a seeded generator: their properties, where leaves start and how long
// they fly, restarts, drawing on the recording device, and the effect through a scene's file.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../Levels/SceneTestData.h"
#include "Levels/BaseBack.h"
#include "Objects/ROListopad.h"
#include "backend/null/NullRenderDevice.h"
#include "qmxcore/Random.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxxml/XmlUpper.h"

namespace {

using testing_support::LogCount;
using testing_support::SceneTestData;

// Tests an effect of drifting leaves that share a few models, each leaf having its own start,
// velocity and time limit. LoadLeaves feeds the effect from an attribute string, Update moves the
// leaves and restarts those that have ended, and Render places a shared model once per visible
// leaf. SetUp creates the render system first, because the recording device belongs to it, and
// seeds the generator so that the random starts repeat from run to run. Leaves are checked
// directly through GetLeaves or by counting the device's recorded draws.
class ListopadTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.core.GetRenderSystem()->Init(data.core.GetWindowSystem(), qmxcore::SDeviceParams{});
        // The pointer is borrowed from the render system. The cast yields null if another device
        // is in use, and the assertion then ends the setup before the pointer is touched.
        device =
            dynamic_cast<qmxnull::CNullRenderDevice*>(data.core.GetRenderSystem()->GetDevice());
        ASSERT_NE(device, nullptr);
        device->SetRecording(true);
        // Seeded before each test, so a test sees the same leaves whether it runs alone or after
        // others.
        qmxcore::SeedRandom(11);
    }
    // Loads `leaves` from a Properties element with these attributes.
    int LoadLeaves(CROListopad& leaves, const std::string& attributes,
                   const wchar_t* file = L"V_MM.qmxm") {
        const std::string xml = "<Properties " + attributes + "/>";
        TiXmlDocument document;
        // An ASSERT would not compile here, because it returns without a value and this function
        // returns an int.
        EXPECT_TRUE(qmxxml::ParseDocument(document, xml.data(), xml.size(), L"test"));
        return leaves.Load(document.RootElement(), file, 0, 0);
    }
    int CountDrawn() {
        int count = 0;
        for (const qmxnull::SDrawRecord& draw : device->GetDraws())
            count += draw.what.rfind(L"MM_leaf", 0) == 0 ? 1 : 0;
        return count;
    }

    SceneTestData data;
    qmxnull::CNullRenderDevice* device = nullptr;
};

TEST_F(ListopadTest, PropertiesMakeTheLeavesAndTheirModels) {
    // Models are read from M1 upwards until a number is absent, so M4 is ignored when M3 is not
    // given. At most ten are read: M11 names a missing model, yet that load succeeds. Failing
    // loads still leave their leaves and the models loaded so far, and a File attribute takes the
    // place of the file passed in.
    const struct {
        const char* what;
        std::string attributes;
        int result;
        int models;
        int leaves;
        const wchar_t* logged;
    } cases[] = {
        {"defaults", R"(M1="MM_leaf1")", 0, 1, 100, nullptr},
        {"no leaves", R"(Num="0" M1="MM_leaf1" M2="MM_leaf2")", 0, 2, 0, nullptr},
        {"negative count", R"(Num="-5" M1="MM_leaf1")", 0, 1, 0, nullptr},
        {"stops at a gap", R"(Num="3" M1="MM_leaf1" M2="MM_leaf2" M4="MM_leaf1")", 0, 2, 3,
         nullptr},
        {"at most ten",
         R"(Num="2" M1="MM_leaf1" M2="MM_leaf1" M3="MM_leaf1" M4="MM_leaf1" M5="MM_leaf1"
            M6="MM_leaf1" M7="MM_leaf1" M8="MM_leaf1" M9="MM_leaf1" M10="MM_leaf1"
            M11="MM_missing")",
         0, 10, 2, nullptr},
        {"missing model", R"(M1="MM_leaf1" M2="MM_missing")", -2147467259, 1, 100,
         L"ROListopad failed load model MM_missing"},
        {"no model named", R"(Num="5")", -2147467259, 0, 5, nullptr},
        {"other file", R"(File="Back_Wharf.qmxm" M1="S_crate_1")", 0, 1, 100, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qmxcore::CoreLog().ClearEntries();
        CROListopad leaves(&data.core);
        EXPECT_EQ(LoadLeaves(leaves, c.attributes), c.result);
        EXPECT_EQ(leaves.GetModelCount(), c.models);
        EXPECT_EQ(static_cast<int>(leaves.GetLeaves().size()), c.leaves);
        // Null means that the case makes no claim about the log, not that the log must be empty.
        if (c.logged != nullptr) {
            EXPECT_EQ(LogCount(c.logged), 1);
        }
    }
    CROListopad noFile(&data.core);
    EXPECT_LT(LoadLeaves(noFile, R"(M1="MM_leaf1")", nullptr), 0) << "no file at all";
}

TEST_F(ListopadTest, DefaultsFallStraightDownWithinHalfARadianFromAboveOrTheSides) {
    CROListopad leaves(&data.core);
    ASSERT_EQ(LoadLeaves(leaves, R"(Num="400" M1="MM_leaf1" M2="MM_leaf2")"), 0);
    int fromTop = 0;
    for (const SListopadLeaf& leaf : leaves.GetLeaves()) {
        // Measured from straight down: the angle is 0 when x is 0 and z is negative, and positive
        // for a leaf that drifts towards +x.
        const float angle = std::atan2(leaf.Velocity.x, -leaf.Velocity.z);
        EXPECT_LE(std::fabs(angle), 0.5f + 1e-5f);
        EXPECT_LT(leaf.Velocity.z, 0.0f);
        // 868 is 2 × (384 + 50), the vertical distance a leaf has to cover. A leaf falling at 86.8
        // units per second would thus fly for 10 s.
        EXPECT_NEAR(leaf.TimeLimit, 868.0f / std::fabs(leaf.Velocity.z), 1e-3f);
        // The start edges are exact sums of constants, 534 and 562, so comparing floats for
        // equality is meant here.
        const bool top = leaf.Start.z == 384.0f + 50.0f + 100.0f;
        const bool side = std::fabs(leaf.Start.x) == 512.0f + 50.0f;
        EXPECT_TRUE(top || side) << leaf.Start.x << ", " << leaf.Start.z;
        fromTop += top ? 1 : 0;
        // Scattered along the whole path right after Load.
        EXPECT_GE(leaf.Time, 0.0f);
        EXPECT_LE(leaf.Time, leaf.TimeLimit);
    }
    EXPECT_GT(fromTop, 250) << "mostly from the top when falling nearly straight";
}

TEST_F(ListopadTest, SidewaysLeavesComeFromTheSideTheyMoveAwayFrom) {
    CROListopad leaves(&data.core);
    // The direction (300, 20) lies about 0.067 radians off the horizontal, less than the spread of
    // 0.2, so single leaves may move slightly up as well as down.
    ASSERT_EQ(LoadLeaves(leaves, R"(Num="200" vx="300" vy="20" dAngle="0.2" M1="MM_leaf1")"), 0);
    for (const SListopadLeaf& leaf : leaves.GetLeaves()) {
        EXPECT_GT(leaf.Velocity.x, 0.0f);
        // Here the sideways motion sets the limit: 1124 is 2 × (512 + 50), divided by the
        // horizontal speed.
        EXPECT_NEAR(leaf.TimeLimit, 1124.0f / std::fabs(leaf.Velocity.x), 1e-3f);
        if (std::fabs(leaf.Start.x) == 562.0f) {
            EXPECT_EQ(leaf.Start.x, -562.0f) << "moving right: from the left edge";
        } else {
            EXPECT_EQ(leaf.Start.z, leaf.Velocity.z > 0.0f ? -534.0f : 534.0f)
                << "moving up: from below";
        }
    }
}

TEST_F(ListopadTest, LeavesRestartAtAnEdgeAndAreNotDrawnInTheFrameTheyEnd) {
    CROListopad leaves(&data.core);
    ASSERT_EQ(LoadLeaves(leaves, R"(Num="1" M1="MM_leaf1")"), 0);
    // A reference into the effect's own list, so the updates below show through it without
    // fetching the leaf again.
    const SListopadLeaf& leaf = leaves.GetLeaves()[0];
    const float limit = leaf.TimeLimit;
    // Just short of the end, then over it.
    leaves.Update(limit - leaf.Time - 0.01f);
    device->ClearDraws();
    leaves.Render();
    EXPECT_EQ(CountDrawn(), 1);
    leaves.Update(0.02f);
    EXPECT_GE(leaf.Time, leaf.TimeLimit);
    device->ClearDraws();
    leaves.Render();
    EXPECT_EQ(CountDrawn(), 0) << "past its limit: not drawn";
    // Ending and restarting take two updates: the one that passes the limit leaves the time there,
    // and the next one restarts the leaf. Its 0.05 s is not credited to the new flight.
    leaves.Update(0.05f);
    EXPECT_EQ(leaf.Time, 0.0f) << "restarted at time 0";
    const bool top = leaf.Start.z == 534.0f;
    const bool side = std::fabs(leaf.Start.x) == 562.0f;
    EXPECT_TRUE(top || side);
    // A step of 0 computes the position from the new start without any travel.
    leaves.Update(0.0f);
    EXPECT_FLOAT_EQ(leaf.Position.x, leaf.Start.x);
    EXPECT_FLOAT_EQ(leaf.Position.z, leaf.Start.z) << "at the edge, no swing yet";
}

TEST_F(ListopadTest, DrawingPlacesTheSharedModelPerLeafWithTheEffectsAlphaAndOffset) {
    CROListopad leaves(&data.core);
    ASSERT_EQ(LoadLeaves(leaves, R"(Num="30" Alpha="0.5" M1="MM_leaf1" M2="MM_leaf2")"), 0);
    // The Alpha attribute and the object's alpha multiply, 0.5 × 0.6 = 0.3, and the product
    // reaches the shared models at once.
    leaves.SetAlpha(0.6f);
    for (int i = 0; i < leaves.GetModelCount(); ++i)
        EXPECT_FLOAT_EQ(leaves.GetLeafModel(i)->GetAlpha(), 0.3f);
    leaves.Update(0.1f);
    // The offset is applied when drawing and is not added to the leaves' own positions, which is
    // why the checks below add it themselves.
    leaves.AddPosition3D(qmxmath::Vec3{7.0f, 0.0f, -3.0f});
    device->ClearDraws();
    leaves.Render();
    // A leaf past its limit would not be drawn, so the full count relies on no leaf ending within
    // the first 0.1 s with this seed. The loop below also needs it, since it pairs draw i with
    // leaf i.
    ASSERT_EQ(CountDrawn(), 30) << "two models serve thirty leaves";
    for (size_t i = 0; i < device->GetDraws().size(); ++i) {
        const qmxnull::SDrawRecord& draw = device->GetDraws()[i];
        const SListopadLeaf& leaf = leaves.GetLeaves()[i];
        EXPECT_FLOAT_EQ(draw.alpha, 0.3f);
        EXPECT_FALSE(draw.render2D);
        const qmxmath::Vec3 at = draw.world.GetTranslation();
        EXPECT_NEAR(at.x, leaf.Position.x + 7.0f, 1e-2f);
        EXPECT_NEAR(at.z, leaf.Position.z - 3.0f, 1e-2f);
    }
}

// Two entries that differ just in name. The animation file written by the test ties its objects to
// them through NameObj.
constexpr const char* kLeafScene = R"(<?xml version="1.0" encoding="utf-8"?>
<Level FileRender="V_MM.qmxm" FileTriangle="Back_Wharf.qmxt">
  <RenderObject>
    <Object NameModel="Leaves"/>
    <Object NameModel="Bare"/>
  </RenderObject>
</Level>
)";

TEST_F(ListopadTest, SceneMakesWorkingLeavesAndDeletesAnEntryWithoutModel) {
    data.WriteLevelFile("leaf_scene.xml", kLeafScene);
    // The two spellings of the type show that its case does not matter. Bare names no model, so
    // its load fails.
    data.WriteLevelFile("leaf_scene_anim.xml", R"(<?xml version="1.0"?>
<Objects>
  <Object Type="listopad" NameObj="Leaves"><Properties Num="12" M1="MM_leaf1"/></Object>
  <Object Type="LISTOPAD" NameObj="Bare"><Properties Num="12"/></Object>
</Objects>
)");
    CBaseBack scene(&data.core);
    ASSERT_EQ(scene.Init(L"Data\\Level\\leaf_scene.xml"), 1);
    ASSERT_EQ(scene.Load(1), 1);
    const auto& records = scene.GetRenderObjects();
    auto* leaves = dynamic_cast<CROListopad*>(records[scene.FindObjectIndex(L"Leaves")].Object);
    ASSERT_NE(leaves, nullptr);
    // The entry itself stays in the list and only its object pointer becomes null, so code that
    // walks the records has to expect null.
    EXPECT_EQ(records[scene.FindObjectIndex(L"Bare")].Object, nullptr);
    EXPECT_EQ(LogCount(L"Load object ROListopad name = Bare"), 1);
    scene.UpdateObjects(0.1f);
    device->ClearDraws();
    // Both values are rendered, so the count does not depend on which of the two calls draws the
    // leaves.
    scene.RenderObjects(0);
    scene.RenderObjects(1);
    EXPECT_EQ(CountDrawn(), 12);
}

}  // namespace
