// The demo's fires, rain and stream drawn through OpenGL into a real window on a driven
// clock, each effect loaded from its scene's effects file: the stove's fire hot above its seed
// row with clear corners, the brazier's flames over its coals, rain streaks, the stream
// started then stopped, and the same draw list as the null device records.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "DesktopTest.h"
#include "Objects/Fire.h"
#include "Objects/FirePart.h"
#include "Objects/RORain.h"
#include "Objects/Struya.h"
#include "SceneEffectEntry.h"
#include "TeeDevice.h"
#include "backend/null/NullRenderDevice.h"
#include "backend/sdl_gl/GlRenderDevice.h"
#include "qmxcore/Random.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/Camera.h"
#include "qmxgame/GameCore.h"
#include "qmxxml/XmlUpper.h"

namespace scene_fires_desktop_test {

using desktoptest::CTeeDevice;

constexpr uint32_t kBackground = 0xFF204060;
constexpr int kWidth = 640;  // half the design space: one pixel is two design units
constexpr int kHeight = 480;

int Red(uint32_t c) {
    return int((c >> 16) & 0xFF);
}
int Luma(uint32_t c) {
    return int((c >> 16) & 0xFF) + int((c >> 8) & 0xFF) + int(c & 0xFF);
}

// The four effects as the demo's effects files give them, on one game core.
struct SFxScene {
    explicit SFxScene(std::unique_ptr<qmxcore::CRenderDevice> device) : core(std::move(device)) {}

    // The <Properties> of the entry for `name` in Data\Level\<anim>.
    bool LoadFrom(qmxgame::CBaseObject& effect, const std::wstring& anim, const char* name,
                  const wchar_t* models) {
        TiXmlElement* properties =
            desktoptest::FindSceneEffectProperties(core, documents, anim, name);
        return properties != nullptr && effect.Load(properties, models, 0, 0) >= 0 &&
               effect.Load(1u) >= 0;
    }

    bool Open() {
        if (!desktoptest::OpenWindowAndRenderer(core, L"Desktop test", kWidth, kHeight))
            return false;
        qmxfile::CFileSystem& files = *core.GetFileSystem();
        files.SetRootFolder(qmxcore::FromUtf8(LW_SOURCE_DIR));
        files.InsertPath(L"Data\\Models\\", 0, qmxfile::FILE_TYPE_MODEL);
        files.InsertPath(L"Data\\Textures\\", 0, qmxfile::FILE_TYPE_TEXTURE);
        if (render.LoadSetingsFromXml(L"Data\\BaseSetings.xml", 1) < 0)
            return false;
        qmxcore::SeedRandom(9);
        FirePartEmitTimers[0] = FirePartEmitTimers[1] = 0.0f;
        return LoadFrom(stove, L"Back_LampRoom_anim.xml", "A_lamp_stove_fire",
                        L"Back_LampRoom.qmxm") &&
               LoadFrom(brazier, L"Back_Wharf_anim.xml", "A_wharf_brazier", L"Back_Wharf.qmxm") &&
               LoadFrom(stream, L"Back_Wharf_anim.xml", "A_wharf_drain", L"Back_Wharf.qmxm") &&
               LoadFrom(rain, L"Back_GullIsle_anim.xml", "A_gull_rain", L"Back_GullIsle.qmxm");
    }

    // A second of 60 frames.
    void RunSecond() {
        for (int frame = 0; frame < 60; ++frame)
            for (qmxgame::CBaseObject* effect : Effects())
                effect->Update(1.0f / 60.0f);
    }

    std::vector<qmxgame::CBaseObject*> Effects() { return {&stove, &brazier, &stream, &rain}; }

    void Draw(const std::vector<qmxgame::CBaseObject*>& effects) {
        camera.Update();
        render.SetTransform(qmxcore::kTransformView, camera.GetViewMatrix());
        render.SetTransform(qmxcore::kTransformProjection, camera.GetProjectionMatrix());
        render.Clear(kBackground);
        render.Begin();
        for (qmxgame::CBaseObject* effect : effects)
            effect->Render();
    }

    qmxgame::CGameCore core;
    qmxcore::CRenderSystem& render = *core.GetRenderSystem();
    qmxgame::CCamera camera{&core};
    std::vector<std::unique_ptr<TiXmlDocument>> documents;
    CFire stove{&core};
    CFirePart brazier{&core};
    CStruya stream{&core};
    CRORain rain{&core};
};

class SceneFiresDesktopTest : public ::testing::Test {
protected:
    void SetUp() override { LW_REQUIRE_DISPLAY(); }
};

// Pixels in [x0, x1) x [y0, y1) that pass the test.
template <typename Test>
int CountIn(const qmxsdl::SFrameImage& frame, int x0, int y0, int x1, int y1, Test test) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            count += test(frame.At(x, y)) ? 1 : 0;
    return count;
}

TEST_F(SceneFiresDesktopTest, FiresRainAndTheStreamOnTheDrivenClock) {
    auto tee = std::make_unique<CTeeDevice>(std::make_unique<qmxsdl::CGlRenderDevice>());
    CTeeDevice& device = *tee;
    SFxScene scene(std::move(tee));
    ASSERT_TRUE(scene.Open());
    ASSERT_NE(scene.brazier.GetFlamePool(), nullptr);
    ASSERT_NE(scene.rain.GetPool(), nullptr);
    scene.stream.Stop(0);  // as the scene's reset leaves it
    scene.RunSecond();

    scene.Draw({&scene.stove, &scene.brazier});
    qmxsdl::SFrameImage fires;
    ASSERT_TRUE(device.Gl().ReadFrame(fires));
    scene.render.End();
    if (const char* folder = std::getenv("LW_SCREENSHOT_DIR"))
        qmxsdl::WritePng(fires, std::string(folder) + "/scene_fires.png");
    const auto hot = [](uint32_t c) { return Red(c) >= Red(kBackground) + 60; };
    // The stove's quad: design (795, 710) to (875, 790), its seed row 2 of 64 near the
    // bottom; the fire climbs from the middle columns, the upper corners stay clear.
    EXPECT_GT(CountIn(fires, 402, 362, 432, 392, hot), 40) << "hot above the seed row";
    EXPECT_EQ(CountIn(fires, 398, 356, 402, 360, hot), 0) << "upper left corner";
    EXPECT_EQ(CountIn(fires, 433, 356, 437, 360, hot), 0) << "upper right corner";
    EXPECT_EQ(fires.At(5, 5), kBackground);
    // The brazier's flames rise over its coals at design (1180..1244, 730).
    EXPECT_GT(CountIn(fires, 588, 310, 626, 368, hot), 20) << "flames over the brazier";

    scene.Draw({&scene.rain});
    qmxsdl::SFrameImage rain;
    ASSERT_TRUE(device.Gl().ReadFrame(rain));
    scene.render.End();
    const auto darker = [](uint32_t c) { return Luma(c) + 6 < Luma(kBackground); };
    EXPECT_GT(CountIn(rain, 0, 0, kWidth, kHeight, darker), 400) << "dark streaks";

    // The stream, started and run to its full length, then stopped.
    const auto stream = [](uint32_t c) { return Luma(c) > Luma(kBackground) + 120; };
    scene.stream.SetState(0, 0, 1);
    for (int frame = 0; frame < 120; ++frame)
        scene.stream.Update(1.0f / 60.0f);
    ASSERT_EQ(scene.stream.GetState(), CStruya::kRunning);
    scene.Draw({&scene.stream});
    qmxsdl::SFrameImage running;
    ASSERT_TRUE(device.Gl().ReadFrame(running));
    scene.render.End();
    if (const char* folder = std::getenv("LW_SCREENSHOT_DIR")) {
        qmxsdl::WritePng(rain, std::string(folder) + "/scene_rain.png");
        qmxsdl::WritePng(running, std::string(folder) + "/scene_stream.png");
    }
    // Design (1238..1252, 424..520): a column of water below the pipe's mouth.
    EXPECT_GT(CountIn(running, 619, 214, 626, 258, stream), 100);
    scene.stream.Stop(0);
    scene.Draw({&scene.stream});
    qmxsdl::SFrameImage stopped;
    ASSERT_TRUE(device.Gl().ReadFrame(stopped));
    scene.render.End();
    EXPECT_EQ(CountIn(stopped, 619, 214, 626, 258, stream), 0);
    EXPECT_EQ(device.FailedDraws(), 0);
}

TEST_F(SceneFiresDesktopTest, SameDrawListAsTheNullDevice) {
    auto null = std::make_unique<qmxnull::CNullRenderDevice>();
    qmxnull::CNullRenderDevice& nullDevice = *null;
    nullDevice.SetRecording(true);
    SFxScene headless(std::move(null));
    ASSERT_TRUE(headless.Open());
    auto tee = std::make_unique<CTeeDevice>(std::make_unique<qmxsdl::CGlRenderDevice>());
    CTeeDevice& device = *tee;
    SFxScene desktop(std::move(tee));
    ASSERT_TRUE(desktop.Open());

    for (SFxScene* scene : {&headless, &desktop}) {
        qmxcore::SeedRandom(4);
        FirePartEmitTimers[0] = FirePartEmitTimers[1] = 0.0f;
        scene->RunSecond();
        scene->Draw(scene->Effects());
        scene->render.End();
    }
    const auto& expected = nullDevice.GetDraws();
    const auto& drawn = device.Record().GetDraws();
    ASSERT_NO_FATAL_FAILURE(desktoptest::ExpectSameDraws(drawn, expected));
    // The stove, the brazier's flames, fire and glow, two stream layers, the rain.
    ASSERT_EQ(drawn.size(), 7u);
    EXPECT_EQ(device.FailedDraws(), 0);
}

}  // namespace scene_fires_desktop_test
