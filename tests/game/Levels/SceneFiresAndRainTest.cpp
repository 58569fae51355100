// The demo's fires, rain and stream as the game ships them: the lamp room's stove, the wharf's
// brazier and drain stream, and the rain on Gull Isle, from their scenes' effects files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "DemoSceneOnSettings.h"
#include "Levels/BaseBack.h"
#include "Objects/Fire.h"
#include "Objects/FirePart.h"
#include "Objects/RORain.h"
#include "Objects/Struya.h"
#include "SceneTestData.h"
#include "backend/null/NullRenderDevice.h"
#include "qmxcore/Random.h"
#include "qmxcore/RenderSystem.h"
#include "support/DemoGenerators.h"

namespace scene_fires_test {

using testing_support::LogCount;
using testing_support::SceneTestData;

// Any answer but 0 fails the test, and the failure prints the command that regenerates the files.
TEST(SceneFiresAndRainData, GeneratedFilesAreUpToDate) {
    EXPECT_EQ(testing_support::CheckDemoGenerator("make_fire_effects.py"), 0)
        << "run tools/demo/make_fire_effects.py";
}

using DemoScene = testing_support::CDemoSceneOnSettings;

TEST(SceneFiresAndRain, TheLampRoomsStoveBurns) {
    DemoScene room(L"Data\\Level\\Back_LampRoom.xml");
    auto* fire = room.Effect<CFire>(L"A_lamp_stove_fire");
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->GetWidth(), 64);
    EXPECT_EQ(fire->GetHeight(), 64);
    // Seeding before the updates fixes the random sequence, so whatever the fire draws from it
    // repeats from run to run.
    qmxcore::SeedRandom(3);
    for (int frame = 0; frame < 60; ++frame)  // a second of frames
        fire->Update(1.0f / 60.0f);
    int hot = 0;
    for (const int32_t value : fire->GetGrid())
        hot += value > 0 ? 1 : 0;
    // 64 is also the fire's width, so a count above it is more hot cells than one row of that
    // width could hold.
    EXPECT_GT(hot, 64);
    // A fire that fails to load leaves this text in the log together with its record's name, as
    // the refused one in the last test of this file does.
    EXPECT_EQ(LogCount(L"Load object fire"), 0);
}

TEST(SceneFiresAndRain, TheWharfsBrazierBurnsAndItsStreamRunsOnlyWhenStarted) {
    DemoScene wharf(L"Data\\Level\\Back_Wharf.xml");
    auto* brazier = wharf.Effect<CFirePart>(L"A_wharf_brazier");
    ASSERT_NE(brazier, nullptr);
    ASSERT_NE(brazier->GetFire(), nullptr);
    ASSERT_NE(brazier->GetFlamePool(), nullptr);
    ASSERT_NE(brazier->GetGlowPool(), nullptr);
    EXPECT_EQ(brazier->GetCentre(), brazier->GetFire()->GetCenter()) << "<Pos> on its own box";
    // Thirty steps of 0.016 make 0.48 seconds, within which both pools must hold at least one
    // particle.
    for (int i = 0; i < 30; ++i)
        brazier->Update(0.016f);
    EXPECT_GT(brazier->GetFlamePool()->GetCount(), 0);
    EXPECT_GT(brazier->GetGlowPool()->GetCount(), 0);

    auto* stream = wharf.Effect<CStruya>(L"A_wharf_drain");
    ASSERT_NE(stream, nullptr);
    // The state from the file has to be read before the reset below, which switches the stream
    // off.
    EXPECT_EQ(stream->GetState(), CStruya::kRunning) << "State 2 in the file";
    EXPECT_EQ(stream->GetLayers().size(), 2u);
    // Every entry resets the scene's objects: the stream is off until something starts it.
    wharf.scene.ResetObjects();
    EXPECT_TRUE(stream->IsOff());
    // This call starts the stream again. The 120 steps of 0.016 that follow make 1.92 seconds, by
    // the end of which it must be in kRunning.
    stream->SetState(0, 0, 1);
    for (int i = 0; i < 120; ++i)
        stream->Update(0.016f);
    EXPECT_EQ(stream->GetState(), CStruya::kRunning);
    // Through the scene's own frames and drawing: flames, fire and glow.
    wharf.scene.ResetObjects();
    for (int i = 0; i < 30; ++i)
        wharf.scene.UpdateObjects(0.016f);
    auto* device =
        dynamic_cast<qmxnull::CNullRenderDevice*>(wharf.data.core.GetRenderSystem()->GetDevice());
    ASSERT_NE(device, nullptr);
    wharf.data.core.GetRenderSystem()->Init(wharf.data.core.GetWindowSystem(),
                                            qmxcore::SDeviceParams{});
    // Recording starts right before the one RenderObjects call, so the count below covers a single
    // drawing of the scene.
    device->SetRecording(true);
    wharf.scene.RenderObjects(0);
    int brazierDraws = 0;
    // The sea's sparkles share the particle setting: their texture tells them apart.
    for (const qmxnull::SDrawRecord& draw : device->GetDraws())
        brazierDraws += (draw.setting == L"MT_PARTICLE" || draw.setting == L"MT_FIRE" ||
                         draw.setting == L"MT_PARTICLE_OVERLAY") &&
                                draw.texture != L"sea_sparkle.png"
                            ? 1
                            : 0;
    // This is one total for the three settings together: a matching draw adds 1, and a matching
    // draw with the sparkle texture adds 0.
    EXPECT_EQ(brazierDraws, 3);
    EXPECT_EQ(LogCount(L"Load object FirePart"), 0);
    EXPECT_EQ(LogCount(L"Load object struya"), 0);
    EXPECT_EQ(LogCount(L"PointsSystem"), 0);
}

TEST(SceneFiresAndRain, RainFallsOnGullIsle) {
    DemoScene isle(L"Data\\Level\\Back_GullIsle.xml");
    auto* rain = isle.Effect<CRORain>(L"A_gull_rain");
    ASSERT_NE(rain, nullptr);
    ASSERT_NE(rain->GetPool(), nullptr) << "made by the scene's resource load";
    // Sixty steps of 0.016 make 0.96 seconds of rain, enough for more than 50 drops to be alive at
    // once.
    for (int i = 0; i < 60; ++i)
        rain->Update(0.016f);
    EXPECT_GT(rain->GetPool()->GetCount(), 50);
    // Height runs along z, so a drop that falls has a negative z velocity. Every particle in the
    // pool is checked, not a sample.
    for (int i = 0; i < rain->GetPool()->GetCount(); ++i)
        EXPECT_LT(rain->GetPool()->GetParticle(i).Velocity.z, 0.0f) << "it falls";
}

TEST(SceneFiresAndRain, AFireItsGridRefusesIsDeletedWithTheKeywordsMessage) {
    SceneTestData data;
    // The order of the two records matters: the checks at the end reach S_crate_1 as index 0 and
    // S_crate_2 as index 1.
    data.WriteLevelFile("fire_scene.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<Level FileRender="Back_Wharf.qmxm" FileTriangle="Back_Wharf.qmxt">
  <RenderObject><Object NameModel="S_crate_1"/><Object NameModel="S_crate_2"/></RenderObject>
</Level>)");
    // Apart from their names the two fires differ only in TSizeX, 15 against 16, so the width
    // alone decides that the first is refused and the second is made.
    data.WriteLevelFile("fire_scene_anim.xml", R"(<Objects>
  <Object Type="FIRE" NameObj="S_crate_1">
    <Properties NameModel="S_crate_1" TSizeX="15" TSizeY="32" NameRender="MT_TEXTURE_ALPHA"/>
  </Object>
  <Object Type="FIRE" NameObj="S_crate_2">
    <Properties NameModel="S_crate_2" TSizeX="16" TSizeY="32" NameRender="MT_TEXTURE_ALPHA"/>
  </Object>
</Objects>)");
    // Both fires name this setting in NameRender, so it is loaded before the scene is.
    data.WriteLevelFile("setings.xml",
                        R"(<RenderSetings><Seting Name="MT_TEXTURE_ALPHA"/></RenderSetings>)");
    ASSERT_GE(data.core.GetRenderSystem()->LoadSetingsFromXml(L"Data\\Level\\setings.xml", 1), 0);
    CBaseBack scene(&data.core);
    ASSERT_EQ(scene.Init(L"Data\\Level\\fire_scene.xml"), 1);
    // Load still answers 1 although one of the two fires is refused: a bad effect does not fail
    // the scene.
    ASSERT_EQ(scene.Load(1), 1);
    // The refused fire's record stays in the list with a null Object, so the indexes of the
    // records after it do not shift.
    EXPECT_EQ(scene.GetRenderObjects()[0].Object, nullptr);
    EXPECT_EQ(LogCount(L"Init fire from xml."), 1);
    EXPECT_EQ(LogCount(L"Load object fire name = S_crate_1"), 1);
    EXPECT_NE(dynamic_cast<CFire*>(scene.GetRenderObjects()[1].Object), nullptr);
}

}  // namespace scene_fires_test
