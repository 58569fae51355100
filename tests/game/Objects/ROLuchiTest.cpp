// Light rays and their key curve: the curve's segments, carried time, wraps and results; the
// rays' two curves, their passes on the recording device, and the effect from a scene's file.
#include <gtest/gtest.h>

#include <string>

#include "../Levels/SceneTestData.h"
#include "Levels/BaseBack.h"
#include "Objects/ROLuchi.h"
#include "backend/null/NullRenderDevice.h"
#include "qmxcore/Random.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/PPMoveSystemTimeOld.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxxml/XmlUpper.h"

namespace {

using testing_support::SceneTestData;
using CCurve = CROLuchi::CCurve;

// A curve of fixed keys: (duration, value) each, interpolated.
CCurve FixedCurve(std::initializer_list<std::pair<float, float>> keys, int repeats) {
    // Only value1 of duration and value is set, which is how a key gets a fixed length and level
    // instead of a range.
    CCurve curve;
    for (const auto& [duration, value] : keys) {
        qmxgame::CPPValue<float> key;
        key.duration.value1 = duration;
        key.value.value1 = value;
        curve.keys.push_back(key);
    }
    curve.repeatCount = repeats;
    // A curve needs a channel before it can run; Step writes straight into channel 0.
    curve.AddChannel();
    return curve;
}

// Time is handed over through timeToConsume and used up by Update. The result is 1 when a new
// segment began, 0 when none did, -1 when there is nothing to play and -2 when the key index is
// already past the end.
int Step(CCurve& curve, float dt) {
    curve.channels[0].timeToConsume = dt;
    return curve.Update(0);
}

TEST(KeyCurveTest, SegmentsCarryTheirRemainderAndReportWhatHappened) {
    CCurve empty;
    EXPECT_EQ(empty.Update(0), -1) << "no keys";
    EXPECT_EQ(empty.GetValue(0), 0.0f);

    // A single key with endless repeats: after the first segment from 0 to 10 the curve runs from
    // 10 to 10 for good.
    CCurve curve = FixedCurve({{2.0f, 10.0f}}, -1);
    EXPECT_EQ(curve.Update(3), -1) << "no such channel";
    EXPECT_EQ(curve.GetValue(3), 0.0f);
    EXPECT_EQ(Step(curve, 0.0f), 0) << "no time, nothing starts";
    EXPECT_EQ(Step(curve, 0.5f), 1) << "a new channel starts its first segment at once";
    EXPECT_FLOAT_EQ(curve.GetValue(0), 2.5f) << "from 0 towards 10 over 2 s";
    EXPECT_EQ(Step(curve, 1.0f), 0);
    // 1.5 s of the 2 s segment have passed, so the value is 10 × 0.75 = 7.5.
    EXPECT_FLOAT_EQ(curve.GetValue(0), 7.5f);
    EXPECT_EQ(Step(curve, 1.0f), 1) << "crossed the segment end";
    EXPECT_FLOAT_EQ(curve.channels[0].time, 2.5f) << "the remainder went on";
    EXPECT_FLOAT_EQ(curve.GetValue(0), 10.0f) << "10 to 10 in the next segment";

    // A new channel begins at the key after the first. With one key that is already past the end,
    // and without a repeat the curve cannot wrap back to it.
    CCurve once = FixedCurve({{1.0f, 4.0f}}, 0);
    EXPECT_EQ(Step(once, 0.5f), -1) << "no repeats: the keys ran out before the first";
    EXPECT_EQ(once.Update(0), -2) << "key index past the last key";
    EXPECT_EQ(once.GetValue(0), 0.0f) << "the to value";

    CCurve twice = FixedCurve({{1.0f, 4.0f}, {1.0f, 8.0f}}, 1);
    EXPECT_EQ(Step(twice, 0.5f), 1);
    EXPECT_EQ(twice.channels[0].keyIndex, 1) << "a new channel starts at the second key";

    qmxgame::CPPValue<float> held;
    held.duration.value1 = 1.0f;
    held.value.value1 = 6.0f;
    held.interpolate = 0;
    CCurve holding;
    holding.keys.push_back(held);
    holding.repeatCount = -1;
    holding.AddChannel();
    Step(holding, 0.5f);
    // 1.5 s in all reaches the second segment, which starts from the 6 that the first one led to.
    // A key that does not interpolate keeps that starting value.
    Step(holding, 1.0f);
    EXPECT_FLOAT_EQ(holding.GetValue(0), 6.0f) << "holds the previous value";
}

TEST(KeyCurveTest, MoreThanTenWrapsInOneCallDropTheRest) {
    // 100 s would make 200 segments of 0.5 s. The call stops after about eleven, near 5.5 s, and
    // throws away the rest instead of saving it for the next update.
    CCurve curve = FixedCurve({{0.5f, 1.0f}}, -1);
    EXPECT_EQ(Step(curve, 100.0f), 1);
    EXPECT_EQ(curve.channels[0].timeToConsume, 0.0f);
    EXPECT_LE(curve.channels[0].time, 6.0f) << "about eleven segments, not two hundred";
    // Keys without length use up no time, so the limit on wraps is what ends this call.
    CCurve still = FixedCurve({{0.0f, 1.0f}, {0.0f, 2.0f}, {0.0f, 3.0f}, {0.0f, 4.0f}}, -1);
    EXPECT_EQ(Step(still, 1.0f), 1) << "zero-length keys end the call too";
}

class LuchiTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.core.GetRenderSystem()->Init(data.core.GetWindowSystem(), qmxcore::SDeviceParams{});
        device =
            dynamic_cast<qmxnull::CNullRenderDevice*>(data.core.GetRenderSystem()->GetDevice());
        ASSERT_NE(device, nullptr);
        device->SetRecording(true);
        // Segment times and levels are drawn at random, so the seed makes the runs below
        // repeatable.
        qmxcore::SeedRandom(5);
    }
    void LoadRays(CROLuchi& rays, const std::string& attributes) {
        const std::string xml = "<Properties " + attributes + "/>";
        TiXmlDocument document;
        ASSERT_TRUE(qmxxml::ParseDocument(document, xml.data(), xml.size(), L"test"));
        // Load is expected to return 0 even when the named model does not exist, so callers have
        // to look at GetModel to find out.
        EXPECT_EQ(rays.Load(document.RootElement(), L"V_MM.qmxm", 0, 0), 0);
    }
    // Returns a copy of the records, which stays intact when the device's list is cleared for a
    // later render.
    std::vector<qmxnull::SDrawRecord> Draws(CROLuchi& rays) {
        device->ClearDraws();
        rays.Render();
        return device->GetDraws();
    }

    SceneTestData data;
    qmxnull::CNullRenderDevice* device = nullptr;
};

TEST_F(LuchiTest, AlphaWandersBetweenItsLevelsOverItsTimes) {
    CROLuchi rays(&data.core);
    LoadRays(rays, R"(NameModel="MM_luch1" Time1="1" Time2="2" Alpha1="0.3" Alpha2="0.8")");
    ASSERT_NE(rays.GetModel(), nullptr);
    EXPECT_EQ(rays.GetCurveAlpha(), 0.0f) << "invisible until the first update";
    EXPECT_EQ(rays.GetOverlayAlpha(), 0.0f);
    float previousEnd = 0.0f;
    int segments = 0;
    // 400 steps of 0.05 s make 20 s. With segments of at most 2 s that is about ten or more, so
    // asking for more than 8 leaves some room.
    for (int i = 0; i < 400; ++i) {
        rays.Update(0.05f);
        const auto& c = rays.GetAlphaCurve().channels[0];
        EXPECT_GE(rays.GetCurveAlpha(), 0.0f);
        EXPECT_LE(rays.GetCurveAlpha(), 0.8f + 1e-5f);
        // The end time changes exactly when a new segment is entered, so its length and target are
        // checked once per segment.
        if (c.segmentEnd != previousEnd) {
            ++segments;
            EXPECT_GE(c.segmentEnd - c.segmentStart, 1.0f);
            EXPECT_LE(c.segmentEnd - c.segmentStart, 2.0f);
            EXPECT_GE(c.toValue, 0.3f);
            EXPECT_LE(c.toValue, 0.8f);
            previousEnd = c.segmentEnd;
        }
        // More than 3 s have passed by then, while the first segment from 0 lasts at most 2 s.
        // Later segments run between two levels of at least 0.3 and cannot dip below it.
        if (i > 60) {
            EXPECT_GE(rays.GetCurveAlpha(), 0.3f - 1e-5f) << "past the fade-in from 0";
        }
    }
    EXPECT_GT(segments, 8);
    EXPECT_EQ(rays.GetOverlayAlpha(), 0.0f) << "both overlay levels 0";
}

TEST_F(LuchiTest, EqualLevelsFadeInOnceAndStay) {
    CROLuchi rays(&data.core);
    LoadRays(rays, R"(NameModel="MM_luch1" Time1="1" Time2="1" Alpha1="0.5" Alpha2="0.5")");
    // Half of the 1 s fade from 0 to 0.5 gives 0.25.
    rays.Update(0.5f);
    EXPECT_FLOAT_EQ(rays.GetCurveAlpha(), 0.25f);
    for (int i = 0; i < 50; ++i) {
        rays.Update(0.1f);
        // At i = 5 about 1.1 s have passed, so the check starts clearly after the fade-in and does
        // not depend on rounding at 1.0 s.
        if (i >= 5) {
            EXPECT_FLOAT_EQ(rays.GetCurveAlpha(), 0.5f);
        }
    }
}

TEST_F(LuchiTest, PassesOnTheRecordingDevice) {
    // The overlay pass is drawn for a curve value strictly above 0.01, so a value of exactly 0.01
    // still gives one draw. The Overlay attribute changes the setting of the main pass and adds no
    // draw.
    const struct {
        const char* what;
        std::string attributes;
        float overlayAt;  // overlay value reached after the update
        int draws;
        bool mainAsOverlay;
    } cases[] = {
        {"plain", R"(Time1="1" Time2="1" Alpha1="0.4" Alpha2="0.4")", 0.0f, 1, false},
        {"overlay at the threshold",
         R"(Time1="1" Time2="1" Alpha1="0.4" Alpha2="0.4" Alpha1Overlay="0.01" Alpha2Overlay="0.01")",
         0.01f, 1, false},
        {"overlay above it",
         R"(Time1="1" Time2="1" Alpha1="0.4" Alpha2="0.4" Alpha1Overlay="0.3" Alpha2Overlay="0.3")",
         0.3f, 2, false},
        {"main pass as overlay", R"(Time1="1" Time2="1" Alpha1="0.4" Alpha2="0.4" Overlay="1")",
         0.0f, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CROLuchi rays(&data.core);
        LoadRays(rays, "NameModel=\"MM_luch1\" " + c.attributes);
        // One step of the full segment time brings both curves to their levels, whatever they
        // started from.
        rays.Update(1.0f);
        ASSERT_FLOAT_EQ(rays.GetCurveAlpha(), 0.4f);
        ASSERT_FLOAT_EQ(rays.GetOverlayAlpha(), c.overlayAt);
        rays.SetAlpha(0.5f);
        const auto draws = Draws(rays);
        ASSERT_EQ(static_cast<int>(draws.size()), c.draws);
        // The overlay pass comes first when there is one, so the last record is the main pass in
        // all cases.
        const qmxnull::SDrawRecord& main = draws.back();
        // 0.5 × 0.4 = 0.2 for the main pass; the overlay below gets 0.5 × 0.3 = 0.15.
        EXPECT_FLOAT_EQ(main.alpha, 0.2f) << "object alpha times curve alpha";
        EXPECT_EQ(main.setting == L"MT_OVERLAY", c.mainAsOverlay) << qmxcore::ToUtf8(main.setting);
        if (c.draws == 2) {
            EXPECT_FLOAT_EQ(draws[0].alpha, 0.15f);
        }
        // The value put back is 1, not the one found before the pass: outside the overlay case
        // SetAlpha had already stored 0.2 in the model.
        EXPECT_EQ(rays.GetModel()->GetAlpha(), 1.0f)
            << "the model's alpha is put back after the pass";
        if (c.mainAsOverlay) {
            rays.SetAlpha(0.7f);
            EXPECT_EQ(rays.GetModel()->GetAlpha(), 1.0f) << "SetAlpha leaves the model alone";
        } else {
            // Here SetAlpha writes the product with the curve's value into the model at once,
            // without waiting for a render.
            rays.SetAlpha(0.5f);
            EXPECT_FLOAT_EQ(rays.GetModel()->GetAlpha(), 0.2f);
        }
    }
}

TEST_F(LuchiTest, WithoutAModelTheRaysDoNothing) {
    CROLuchi rays(&data.core);
    LoadRays(rays, R"(NameModel="MM_nowhere" Alpha1="0.5")");
    EXPECT_EQ(rays.GetModel(), nullptr);
    rays.Update(1.0f);
    EXPECT_TRUE(Draws(rays).empty());
    // Resource loading and unloading still report success without a model, so a scene does not
    // have to treat such rays specially.
    EXPECT_EQ(rays.Load(3u), 1);
    EXPECT_EQ(rays.UnLoad(3u), 1);
}

TEST_F(LuchiTest, SceneMakesWorkingRaysThatFollowTheEffect) {
    data.WriteLevelFile("ray_scene.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<Level FileRender="V_MM.qmxm" FileTriangle="Back_Wharf.qmxt">
  <RenderObject><Object NameModel="Rays"/></RenderObject>
</Level>
)");
    data.WriteLevelFile("ray_scene_anim.xml", R"(<?xml version="1.0"?>
<Objects>
  <Object Type="luchi" NameObj="Rays"><Properties NameModel="MM_luch2" Alpha1="0.6" Alpha2="0.6"/></Object>
</Objects>
)");
    CBaseBack scene(&data.core);
    ASSERT_EQ(scene.Init(L"Data\\Level\\ray_scene.xml"), 1);
    ASSERT_EQ(scene.Load(1), 1);
    auto* rays = dynamic_cast<CROLuchi*>(scene.GetRenderObjects()[0].Object);
    ASSERT_NE(rays, nullptr);
    // 3 s are enough to finish the fade-in from 0. With both levels at 0.6 the value then stays
    // there, whatever segment times are drawn.
    scene.UpdateObjects(3.0f);
    EXPECT_FLOAT_EQ(rays->GetCurveAlpha(), 0.6f);
    device->ClearDraws();
    scene.RenderObjects(0);
    scene.RenderObjects(1);
    ASSERT_EQ(device->GetDraws().size(), 1u);
    // Copied before the records are cleared, because the next render replaces them.
    const qmxmath::Vec3 before = device->GetDraws()[0].world.GetTranslation();
    // No update follows the move, so the shift of -96 must come from the effect's position at
    // drawing time.
    rays->AddPositionZ3D(-96.0f);
    device->ClearDraws();
    scene.RenderObjects(0);
    scene.RenderObjects(1);
    ASSERT_EQ(device->GetDraws().size(), 1u);
    EXPECT_FLOAT_EQ(device->GetDraws()[0].world.GetTranslation().z - before.z, -96.0f);
}

}  // namespace
