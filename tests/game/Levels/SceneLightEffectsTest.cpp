// The demo's lights and skies as the game ships them: the wharf's flickering glow and its sea
// sparkles, the lamp room's lens glints and oil lamp, the warehouse's ray dust and Gull Isle's
// clouds, from their scenes' effects files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "DemoSceneOnSettings.h"
#include "Levels/BaseBack.h"
#include "Objects/Blesk.h"
#include "Objects/Lampa.h"
#include "Objects/LuchiPil.h"
#include "Objects/Oblaka.h"
#include "Objects/ROBliki.h"
#include "SceneTestData.h"
#include "qmxcore/MeshPoint.h"
#include "qmxcore/Random.h"
#include "qmxcore/RenderSystem.h"
#include "support/DemoGenerators.h"

namespace scene_light_test {

using testing_support::LogCount;
using testing_support::SceneTestData;

// The check passes only on 0; otherwise the failure names the generator to run again.
TEST(SceneLightEffectsData, GeneratedFilesAreUpToDate) {
    EXPECT_EQ(testing_support::CheckDemoGenerator("make_light_effects.py"), 0)
        << "run tools/demo/make_light_effects.py";
}

using LightScene = testing_support::CDemoSceneOnSettings;

TEST(SceneLightEffects, TheWharfsGlowFlickersAndItsSeaSparkles) {
    // The seed is set before the scene loads, so random choices made during loading repeat as well
    // as those made in the updates.
    qmxcore::SeedRandom(5);
    LightScene wharf(L"Data\\Level\\Back_Wharf.xml");
    auto* glow = wharf.Effect<CLampa>(L"A_lamp_glow");
    ASSERT_NE(glow, nullptr);
    ASSERT_NE(glow->GetMesh(), nullptr);
    // The range starts inside out, so the first frame sets both ends: an alpha of 0.8 gives low
    // 0.8 and high 0.8, a spread of 0. Only a changing alpha can widen it.
    float low = 1.0f;
    float high = 0.0f;
    // 300 frames at 60 a second are five seconds of flicker.
    for (int frame = 0; frame < 300; ++frame) {
        glow->Update(1.0f / 60.0f);
        low = std::min(low, glow->GetCurrentAlpha());
        high = std::max(high, glow->GetCurrentAlpha());
    }
    // The small margins here and below allow for float rounding at the ends of the range.
    EXPECT_GE(low, 0.72f - 1e-5f);
    EXPECT_LE(high, 1.0f + 1e-5f);
    EXPECT_GT(high - low, 0.05f) << "it flickers";
    auto* sea = wharf.Effect<CROBliki>(L"S_SeaSparkle");
    ASSERT_NE(sea, nullptr);
    ASSERT_NE(sea->GetPointModel(), nullptr) << "P_SeaSparkle of Back_Wharf.qmxp";
    EXPECT_EQ(sea->GetPointModel()->GetCountPoint(), 75);
    EXPECT_EQ(sea->GetCapacity(), 26);
    for (int frame = 0; frame < 120; ++frame)
        sea->Update(1.0f / 60.0f);
    EXPECT_GT(sea->GetCount(), 0);
    // The text stops before the effect's type, so a load message from any kind of effect in the
    // scene would be counted.
    EXPECT_EQ(LogCount(L"Load object"), 0);
}

TEST(SceneLightEffects, TheLampRoomsLensGlintsAndItsOilLampFlickers) {
    qmxcore::SeedRandom(6);
    LightScene room(L"Data\\Level\\Back_LampRoom.xml");
    auto* glints = room.Effect<CBlesk>(L"S_GlintStar");
    ASSERT_NE(glints, nullptr);
    EXPECT_EQ(glints->GetGlints().size(), 6u);
    bool flared = false;
    // State 4 is the flare. The loop ends at the first one seen and gives up after 600 frames,
    // which are ten seconds.
    for (int frame = 0; frame < 600 && !flared; ++frame) {
        glints->Update(1.0f / 60.0f);
        for (const SBleskGlint& glint : glints->GetGlints())
            flared = flared || glint.State == 4;
    }
    EXPECT_TRUE(flared);
    auto* lamp = room.Effect<CLampa>(L"A_oil_lamp_glow");
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->GetState(), CLampa::kOn);
    EXPECT_FLOAT_EQ(lamp->GetCurrentAlpha(), 1.0f);
    EXPECT_EQ(LogCount(L"Load object"), 0);
}

TEST(SceneLightEffects, DustDriftsInTheWarehouseRays) {
    qmxcore::SeedRandom(7);
    LightScene warehouse(L"Data\\Level\\Back_Warehouse.xml");
    auto* rays = warehouse.Effect<CLuchiPil>(L"A_warehouse_rays");
    ASSERT_NE(rays, nullptr);
    ASSERT_NE(rays->GetDustTexture(), nullptr);
    ASSERT_EQ(rays->GetLayers().size(), 2u);
    for (int frame = 0; frame < 120; ++frame)
        rays->Update(1.0f / 60.0f);
    // 120 frames are two seconds, so an offset of -0.04 means a drift of -0.02 a second. The
    // margin takes up the rounding of 120 small additions.
    EXPECT_NEAR(rays->GetLayers()[0].VOffset, -0.04f, 1e-4f);
    EXPECT_GE(rays->GetCurrent(), 0.55f - 1e-5f);
    EXPECT_EQ(LogCount(L"Load object"), 0);
}

TEST(SceneLightEffects, CloudsCrossGullIsle) {
    qmxcore::SeedRandom(8);
    LightScene isle(L"Data\\Level\\Back_GullIsle.xml");
    auto* clouds = isle.Effect<COblaka>(L"S_CloudArea");
    ASSERT_NE(clouds, nullptr);
    ASSERT_EQ(clouds->GetClouds().size(), 3u);
    // The sky band: new clouds come in left of the picture, the start ones are across it.
    EXPECT_FLOAT_EQ(clouds->GetEmitter().x, -800.0f);
    // The start clouds must lie between -640 and 640 across, while the emitter at -800 is 160
    // units further left, so a new cloud comes in from outside that range.
    for (const SCloud& cloud : clouds->GetClouds()) {
        EXPECT_GE(cloud.Position.x, -640.0f);
        EXPECT_LE(cloud.Position.x, 640.0f);
        EXPECT_GE(cloud.Position.z, 240.0f);
        EXPECT_LE(cloud.Position.z, 440.0f);
    }
    // The position is kept before a step of exactly one second, so the distance moved is also the
    // speed: 14 to 24 units a second.
    const float x = clouds->GetClouds()[0].Position.x;
    clouds->Update(1.0f);
    EXPECT_GE(clouds->GetClouds()[0].Position.x - x, 14.0f);
    EXPECT_LE(clouds->GetClouds()[0].Position.x - x, 24.0f);
    // Thirty more seconds pass in whole-second steps. A count above the three start clouds can
    // only come from the emitter.
    for (int second = 0; second < 30; ++second)
        clouds->Update(1.0f);
    EXPECT_GT(clouds->GetClouds().size(), 3u) << "new clouds came in";
    EXPECT_EQ(LogCount(L"Load object"), 0);
    EXPECT_EQ(LogCount(L"oblaka"), 0);
}

}  // namespace scene_light_test
