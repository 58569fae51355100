// The demo's small scene motions as shipped: the generated art up to date, and the wharf, the
// lamp room and the boathouse loading their effects without a failure, each drawing what it
// took over once and moving as it runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "DemoSceneOnSettings.h"
#include "Levels/BaseBack.h"
#include "Objects/AnimObject3D.h"
#include "Objects/AnimTexture3D.h"
#include "Objects/Morfing.h"
#include "Objects/ROAnimTextureLoop.h"
#include "Objects/ROMoveTexture.h"
#include "Objects/ROOtragenie.h"
#include "Objects/ROPlavaet.h"
#include "Objects/ROSimpleDerevo.h"
#include "Objects/SimpleFrameAnim.h"
#include "SceneTestData.h"
#include "backend/null/NullRenderDevice.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/ModelAnimation3D.h"
#include "support/DemoGenerators.h"

namespace scene_effects_demo_test {

using testing_support::SceneTestData;

// A result of 0 means that the files in the tree match what the generator makes; otherwise the
// message names the script to run.
TEST(SceneEffectsDemoData, GeneratedFilesAreUpToDate) {
    EXPECT_EQ(testing_support::CheckDemoGenerator("make_scene_effects.py"), 0)
        << "run tools/demo/make_scene_effects.py";
}

class SceneEffectsDemoTest : public ::testing::Test {
protected:
    // The device can be fetched only after the render system's Init, and recording is on before
    // any scene loads. No scene is loaded here: each test picks its own.
    void SetUp() override {
        data.core.GetRenderSystem()->Init(data.core.GetWindowSystem(), qmxcore::SDeviceParams{});
        device =
            dynamic_cast<qmxnull::CNullRenderDevice*>(data.core.GetRenderSystem()->GetDevice());
        ASSERT_NE(device, nullptr);
        device->SetRecording(true);
        // The scenes' fires ask for the demo's render settings.
        ASSERT_GE(testing_support::LoadDemoRenderSettings(data), 0);
    }
    // Uses ASSERT, which only leaves this function. Callers wrap it in ASSERT_NO_FATAL_FAILURE so
    // that the test itself stops too, instead of going on with a scene that is not loaded.
    void LoadScene(const wchar_t* file) {
        // Emptied first, so that the messages searched below come from this load and not from an
        // earlier one.
        qmxcore::CoreLog().ClearEntries();
        ASSERT_EQ(scene.Init(std::wstring(L"Data\\Level\\") + file), 1);
        ASSERT_EQ(scene.Load(1), 1);
        for (const qmxcore::SLogEntry& entry : qmxcore::CoreLog().Entries()) {
            EXPECT_EQ(entry.message.find(L"Load object"), std::wstring::npos)
                << qmxcore::ToUtf8(entry.message);
            EXPECT_EQ(entry.message.find(L"No find"), std::wstring::npos)
                << qmxcore::ToUtf8(entry.message);
        }
    }
    // Gives null both when the name is missing and when the object is of another class, so each
    // caller checks the result before using it. ASSERT needs a function returning void, which is
    // why a missing name is reported with EXPECT and handled by the return.
    template <class T>
    T* Effect(const wchar_t* name) {
        const int index = scene.FindObjectIndex(name);
        EXPECT_GE(index, 0) << qmxcore::ToUtf8(name);
        return index < 0 ? nullptr : dynamic_cast<T*>(scene.GetRenderObjects()[index].Object);
    }
    // Draws both passes, so a model is found whichever one it belongs to, and one drawn twice
    // shows up as two records. Names must match exactly. The records are copies and stay valid
    // after the next call clears the device.
    std::vector<qmxnull::SDrawRecord> DrawsOf(const std::wstring& model) {
        device->ClearDraws();
        scene.RenderObjects(0);
        scene.RenderObjects(1);
        std::vector<qmxnull::SDrawRecord> draws;
        for (const qmxnull::SDrawRecord& draw : device->GetDraws())
            if (draw.what == model)
                draws.push_back(draw);
        return draws;
    }

    SceneTestData data;
    qmxnull::CNullRenderDevice* device = nullptr;
    CBaseBack scene{&data.core};
};

TEST_F(SceneEffectsDemoTest, TheWharfsSeaBuoyReflectionAndSignMove) {
    ASSERT_NO_FATAL_FAILURE(LoadScene(L"Back_Wharf.xml"));
    auto* sea = Effect<CROMoveTexture>(L"S_wharf_sea");
    auto* buoy = Effect<CROPlavaet>(L"S_wharf_buoy");
    auto* reflection = Effect<CROOtragenie>(L"S_wharf_reflection");
    auto* sign = Effect<CROSimpleDerevo>(L"S_Sign_5");
    ASSERT_NE(sea, nullptr);
    ASSERT_NE(buoy, nullptr);
    ASSERT_NE(reflection, nullptr);
    ASSERT_NE(sign, nullptr);
    // The four pointers differ in type, so the list's element type is spelled out for them to
    // convert to the common base. Each effect must have taken over a model.
    for (const CModelHolderEffect* effect :
         std::initializer_list<const CModelHolderEffect*>{sea, buoy, reflection, sign})
        EXPECT_NE(effect->GetHeldModel().Get(), nullptr);
    // The 5 at the end of S_Sign_5 sets the swing: five degrees, turned into the effect's unit by
    // kDegree.
    EXPECT_NEAR(sign->GetAmplitude(), 5.0f * CROSimpleDerevo::kDegree, 1e-6f) << "by its name";
    // A grid of 2 x 10 cells has 3 x 11 = 33 points, and each has a rest position.
    EXPECT_EQ(reflection->GetRestX().size(), 33u) << "a 2 x 10 grid";
    scene.UpdateObjects(1.0f);
    EXPECT_NE(sea->GetOffsetU(), 0.0f);
    EXPECT_NE(buoy->GetOffset().x, 0.0f);
    EXPECT_NE(sign->GetAngle(), 0.0f);
    const std::vector<qmxnull::SDrawRecord> seaDraws = DrawsOf(L"S_wharf_sea");
    ASSERT_EQ(seaDraws.size(), 1u);
    // Compares the effect's own offset with what reached the device: the shift along U sits in row
    // 2, column 0 of the texture transform.
    EXPECT_FLOAT_EQ(seaDraws[0].textureTransform(2, 0), sea->GetOffsetU());
    EXPECT_EQ(DrawsOf(L"S_Sign_5").size(), 1u);
    EXPECT_EQ(DrawsOf(L"S_wharf_reflection").size(), 1u);
}

TEST_F(SceneEffectsDemoTest, TheLampRoomsClockLanternCandleAndPortraitRun) {
    ASSERT_NO_FATAL_FAILURE(LoadScene(L"Back_LampRoom.xml"));
    auto* clock = Effect<CSimpleFrameAnim>(L"S_Pendulum01");
    auto* lantern = Effect<CAnimObject3D>(L"S_lamp_lantern");
    auto* candle = Effect<CAnimTexture3D>(L"S_candle");
    auto* portrait = Effect<CMorfing>(L"S_portrait_keeper");
    ASSERT_NE(clock, nullptr);
    ASSERT_NE(lantern, nullptr);
    ASSERT_NE(candle, nullptr);
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(clock->GetFrames().size(), 5u);
    EXPECT_EQ(clock->GetState(), CSimpleFrameAnim::kStateUpDown);
    EXPECT_EQ(candle->GetFrameCount(), 8);
    ASSERT_NE(lantern->GetAnimation(), nullptr);
    EXPECT_EQ(lantern->IsState(), qmxgame::kAnimationPlaying);
    EXPECT_NE(portrait->GetModel(1), nullptr);

    // Each pendulum frame and each portrait drawn once, by its effect.
    int frames = 0;
    for (const wchar_t* name :
         {L"S_Pendulum01", L"S_Pendulum02", L"S_Pendulum03", L"S_Pendulum04", L"S_Pendulum05"})
        frames += static_cast<int>(DrawsOf(name).size());
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(DrawsOf(L"S_portrait_keeper").size(), 1u);
    // The young portrait waits at alpha 0: sent only when every draw is.
    EXPECT_TRUE(DrawsOf(L"S_portrait_keeper_young").empty());
    data.core.GetRenderSystem()->SetSkipInvisibleDraws(false);
    EXPECT_EQ(DrawsOf(L"S_portrait_keeper_young").size(), 1u);
    // Put back at once, so the draw counts below are again taken with invisible draws skipped.
    data.core.GetRenderSystem()->SetSkipInvisibleDraws(true);
    // After 0.4 s the candle is at index 4 of 8. Indices start at 0 and file names at 1, so the
    // texture looked for is lamp_flame05.png.
    scene.UpdateObjects(0.4f);
    EXPECT_NE(clock->GetFrameIndex(), 0);
    EXPECT_EQ(candle->GetFrameIndex(), 4);
    const std::vector<qmxnull::SDrawRecord> flame = DrawsOf(L"S_candle");
    ASSERT_EQ(flame.size(), 1u);
    EXPECT_NE(flame[0].texture.find(L"lamp_flame05.png"), std::wstring::npos);
    EXPECT_EQ(DrawsOf(L"S_lamp_lantern").size(), 1u);
}

TEST_F(SceneEffectsDemoTest, TheBoathousesTideLampFlipsUnderItsTint) {
    ASSERT_NO_FATAL_FAILURE(LoadScene(L"Back_Boathouse.xml"));
    auto* lamp = Effect<CROAnimTextureLoop>(L"S_tide_lamp");
    ASSERT_NE(lamp, nullptr);
    ASSERT_NE(lamp->GetModel(), nullptr);
    EXPECT_EQ(lamp->GetFrameCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(lamp->GetFrame(i), nullptr) << i;
    // Half a second moves the lamp on by one frame, to index 1, whose picture is tide_lamp02.png
    // because the files are numbered from 1.
    scene.UpdateObjects(0.5f);
    EXPECT_EQ(lamp->GetFrameIndex(), 1);
    const std::vector<qmxnull::SDrawRecord> draws = DrawsOf(L"S_tide_lamp");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_NE(draws[0].texture.find(L"tide_lamp02.png"), std::wstring::npos);
    // The red of the tint, 160 of 255 or about 0.63, must still be in the material after the
    // picture has changed: the flip swaps the texture only.
    EXPECT_FLOAT_EQ(draws[0].material.diffuse.r, 160.0f / 255.0f);
}

}  // namespace scene_effects_demo_test
