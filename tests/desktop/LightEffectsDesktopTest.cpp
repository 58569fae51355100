// The demo's lights and skies drawn through OpenGL into a real window on a driven clock, each
// effect loaded from its scene's effects file: the keeper's oil lamp bright and then dimmer,
// the warehouse's dust moved while its rays stay, Gull Isle's clouds moved on, a lens glint at
// its peak, and the same draw list as the null device records.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "DesktopTest.h"
#include "Objects/Blesk.h"
#include "Objects/Lampa.h"
#include "Objects/LuchiPil.h"
#include "Objects/Oblaka.h"
#include "Objects/ROBliki.h"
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

namespace light_effects_desktop_test {

using desktoptest::CTeeDevice;

constexpr uint32_t kLightBackground = 0xFF102030;
constexpr int kLightWidth = 640;  // half the design space: one pixel is two design units
constexpr int kLightHeight = 480;

int LightLuma(uint32_t c) {
    return int((c >> 16) & 0xFF) + int((c >> 8) & 0xFF) + int(c & 0xFF);
}

// The five effects as the demo's effects files give them, on one game core.
struct SLightScene {
    explicit SLightScene(std::unique_ptr<qmxcore::CRenderDevice> device)
        : core(std::move(device)) {}

    // The <Properties> of the entry for `name` in Data\Level\<anim>.
    bool LoadFrom(qmxgame::CBaseObject& effect, const std::wstring& anim, const char* name,
                  const wchar_t* models) {
        TiXmlElement* properties =
            desktoptest::FindSceneEffectProperties(core, documents, anim, name);
        return properties != nullptr && effect.Load(properties, models, 6, 0) >= 0 &&
               effect.Load(1u) >= 0;
    }

    bool Open() {
        if (!desktoptest::OpenWindowAndRenderer(core, L"Desktop test", kLightWidth, kLightHeight))
            return false;
        qmxfile::CFileSystem& files = *core.GetFileSystem();
        files.SetRootFolder(qmxcore::FromUtf8(LW_SOURCE_DIR));
        files.InsertPath(L"Data\\Models\\", 0, qmxfile::FILE_TYPE_MODEL);
        files.InsertPath(L"Data\\Textures\\", 0, qmxfile::FILE_TYPE_TEXTURE);
        if (render.LoadSetingsFromXml(L"Data\\BaseSetings.xml", 1) < 0)
            return false;
        qmxcore::SeedRandom(11);
        lamp.SetRender2D(0);
        return LoadFrom(lamp, L"Back_LampRoom_anim.xml", "A_oil_lamp_glow",
                        L"Back_LampRoom.qmxm") &&
               LoadFrom(glints, L"Back_LampRoom_anim.xml", "S_GlintStar", L"Back_LampRoom.qmxm") &&
               LoadFrom(rays, L"Back_Warehouse_anim.xml", "A_warehouse_rays",
                        L"Back_Warehouse.qmxm") &&
               LoadFrom(clouds, L"Back_GullIsle_anim.xml", "S_CloudArea", L"Back_GullIsle.qmxm") &&
               LoadFrom(sea, L"Back_Wharf_anim.xml", "S_SeaSparkle", L"Back_Wharf.qmxm");
    }

    void Run(qmxgame::CBaseObject& effect, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f + 0.5f); ++frame)
            effect.Update(1.0f / 60.0f);
    }

    std::vector<qmxgame::CBaseObject*> Effects() { return {&lamp, &glints, &rays, &clouds, &sea}; }

    void Draw(const std::vector<qmxgame::CBaseObject*>& effects) {
        camera.Update();
        render.SetTransform(qmxcore::kTransformView, camera.GetViewMatrix());
        render.SetTransform(qmxcore::kTransformProjection, camera.GetProjectionMatrix());
        render.Clear(kLightBackground);
        render.Begin();
        for (qmxgame::CBaseObject* effect : effects)
            effect->Render();
    }

    qmxgame::CGameCore core;
    qmxcore::CRenderSystem& render = *core.GetRenderSystem();
    qmxgame::CCamera camera{&core};
    std::vector<std::unique_ptr<TiXmlDocument>> documents;
    CLampa lamp{&core};
    CBlesk glints{&core};
    CLuchiPil rays{&core};
    COblaka clouds{&core};
    CROBliki sea{&core};
};

class LightEffectsDesktopTest : public ::testing::Test {
protected:
    void SetUp() override { LW_REQUIRE_DISPLAY(); }

    // One frame of these effects, read back.
    static qmxsdl::SFrameImage Frame(SLightScene& scene, CTeeDevice& device,
                                     const std::vector<qmxgame::CBaseObject*>& effects,
                                     const char* shot) {
        scene.Draw(effects);
        qmxsdl::SFrameImage frame;
        EXPECT_TRUE(device.Gl().ReadFrame(frame));
        scene.render.End();
        if (const char* folder = std::getenv("LW_SCREENSHOT_DIR"))
            qmxsdl::WritePng(frame, std::string(folder) + "/" + shot + ".png");
        return frame;
    }
};

// The summed brightness of [x0, x1) x [y0, y1).
int LumaIn(const qmxsdl::SFrameImage& frame, int x0, int y0, int x1, int y1) {
    int sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            sum += LightLuma(frame.At(x, y));
    return sum;
}

TEST_F(LightEffectsDesktopTest, LampDustCloudsAndAGlintOnTheDrivenClock) {
    auto tee = std::make_unique<CTeeDevice>(std::make_unique<qmxsdl::CGlRenderDevice>());
    CTeeDevice& device = *tee;
    SLightScene scene(std::move(tee));
    ASSERT_TRUE(scene.Open());

    // The oil lamp's glow, design (1025..1105, 544..624): on at full level, then at a time
    // its level is well down.
    ASSERT_EQ(scene.lamp.GetState(), CLampa::kOn);
    const qmxsdl::SFrameImage bright = Frame(scene, device, {&scene.lamp}, "light_lamp_on");
    int frames = 0;
    while (!(scene.lamp.GetState() == CLampa::kOff && scene.lamp.GetCurrentAlpha() < 0.7f) &&
           frames++ < 6000)
        scene.lamp.Update(1.0f / 60.0f);
    ASSERT_LT(scene.lamp.GetCurrentAlpha(), 0.7f);
    const qmxsdl::SFrameImage dim = Frame(scene, device, {&scene.lamp}, "light_lamp_dim");
    const int glowBright = LumaIn(bright, 522, 282, 542, 302);
    const int glowDim = LumaIn(dim, 522, 282, 542, 302);
    EXPECT_GT(glowBright, LumaIn(bright, 0, 0, 20, 20) * 2) << "the glow lights its place";
    EXPECT_GT(glowBright, glowDim + 400);
    EXPECT_EQ(bright.At(5, 5), kLightBackground);

    // The warehouse's rays, design (372..472, 0..540): the dust moves, the rays stay put.
    const qmxsdl::SFrameImage dustBefore = Frame(scene, device, {&scene.rays}, "light_dust");
    scene.rays.Update(3.0f);
    const qmxsdl::SFrameImage dustAfter = Frame(scene, device, {&scene.rays}, "light_dust_on");
    int changed = 0;
    for (int y = 0; y < 270; ++y)
        for (int x = 186; x < 236; ++x)
            changed += dustBefore.At(x, y) != dustAfter.At(x, y) ? 1 : 0;
    EXPECT_GT(changed, 30) << "the dust moved";
    EXPECT_EQ(dustAfter.At(150, 100), kLightBackground) << "left of the rays";
    EXPECT_EQ(dustAfter.At(300, 100), kLightBackground) << "right of the rays";
    EXPECT_GT(LumaIn(dustAfter, 190, 10, 230, 60), LumaIn(dustAfter, 140, 10, 180, 60));

    // Gull Isle's clouds in the sky band (design y 0 ... 300) move as wholes: the picture
    // three seconds on matches the first shifted right by 42 ... 72 design units.
    const qmxsdl::SFrameImage skyBefore = Frame(scene, device, {&scene.clouds}, "light_clouds");
    scene.Run(scene.clouds, 3.0f);
    const qmxsdl::SFrameImage skyAfter = Frame(scene, device, {&scene.clouds}, "light_clouds_on");
    int bestShift = -1;
    long bestDifference = 0;
    for (int shift = 0; shift <= 50; ++shift) {
        long difference = 0;
        for (int y = 0; y < 150; ++y)
            for (int x = 80; x < 560; ++x)
                difference +=
                    std::abs(LightLuma(skyAfter.At(x + shift, y)) - LightLuma(skyBefore.At(x, y)));
        if (bestShift < 0 || difference < bestDifference) {
            bestShift = shift;
            bestDifference = difference;
        }
    }
    EXPECT_GE(bestShift, 20);
    EXPECT_LE(bestShift, 37);

    // A lens glint at its peak, at its point on the great lamp.
    const SBleskGlint* peak = nullptr;
    for (int frame = 0; frame < 1200 && peak == nullptr; ++frame) {
        scene.glints.Update(1.0f / 60.0f);
        for (const SBleskGlint& glint : scene.glints.GetGlints())
            if (glint.State == 4)
                peak = &glint;
    }
    ASSERT_NE(peak, nullptr);
    const qmxsdl::SFrameImage glint = Frame(scene, device, {&scene.glints}, "light_glint");
    const int x = static_cast<int>((640.0f + peak->WorldMatrix.m[3][0]) / 2.0f);
    const int y = static_cast<int>((480.0f - peak->WorldMatrix.m[3][2]) / 2.0f);
    EXPECT_GT(LightLuma(glint.At(x, y)), LightLuma(kLightBackground) + 150);
    EXPECT_EQ(device.FailedDraws(), 0);
}

TEST_F(LightEffectsDesktopTest, SameDrawListAsTheNullDevice) {
    auto null = std::make_unique<qmxnull::CNullRenderDevice>();
    qmxnull::CNullRenderDevice& nullDevice = *null;
    nullDevice.SetRecording(true);
    SLightScene headless(std::move(null));
    ASSERT_TRUE(headless.Open());
    auto tee = std::make_unique<CTeeDevice>(std::make_unique<qmxsdl::CGlRenderDevice>());
    CTeeDevice& device = *tee;
    SLightScene desktop(std::move(tee));
    ASSERT_TRUE(desktop.Open());

    for (SLightScene* scene : {&headless, &desktop}) {
        qmxcore::SeedRandom(4);
        for (qmxgame::CBaseObject* effect : scene->Effects())
            scene->Run(*effect, 2.0f);
        scene->Draw(scene->Effects());
        scene->render.End();
    }
    const auto& expected = nullDevice.GetDraws();
    const auto& drawn = device.Record().GetDraws();
    ASSERT_NO_FATAL_FAILURE(desktoptest::ExpectSameDraws(drawn, expected));
    // The lamp, the glints not resting, the rays and two dust passes, three clouds, the
    // sparkles.
    ASSERT_GE(drawn.size(), 8u);
    EXPECT_EQ(device.FailedDraws(), 0);
}

}  // namespace light_effects_desktop_test
