// The demo's circling gull, swaying tree, lightning, wall fan and sparks drawn through OpenGL
// into a real window on a driven clock, each loaded from its scene's effects file: the gull
// where its path puts it at two times, the sky lit 0.3 s into a flash and dark at 0.9 s, a
// pushed branch where its matrix says, sparks only once started; read back, and the same draw
// list as the null device records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "DesktopTest.h"
#include "Objects/Derevo.h"
#include "Objects/MolniiElektr.h"
#include "Objects/ROAnimModelLoop.h"
#include "Objects/ROMolnia.h"
#include "Objects/ROMoveSpline.h"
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
#include "qmxmath/Mat4.h"
#include "qmxxml/XmlUpper.h"

namespace scene_sky_effects_desktop_test {

using desktoptest::CTeeDevice;

constexpr uint32_t kBackground = 0xFF204060;
constexpr int kWidth = 640;  // half the design space: one pixel is two design units
constexpr int kHeight = 480;

int Luma(uint32_t c) {
    return int((c >> 16) & 0xFF) + int((c >> 8) & 0xFF) + int(c & 0xFF);
}
int Green(uint32_t c) {
    return int((c >> 8) & 0xFF);
}

// The pixel of a scene point (x right, z up the screen).
struct SPixel {
    float x = 0.0f;
    float y = 0.0f;
};
SPixel PixelOf(const qmxmath::Vec3& scene) {
    return {(scene.x + 640.0f) / 2.0f, (480.0f - scene.z) / 2.0f};
}

// Pixels in [x0, x1) x [y0, y1) that pass the test, and their centre.
struct SCount {
    int count = 0;
    SPixel centre;
};
template <typename Test>
SCount CountIn(const qmxsdl::SFrameImage& frame, int x0, int y0, int x1, int y1, Test test) {
    SCount result;
    double sx = 0.0;
    double sy = 0.0;
    for (int y = std::max(0, y0); y < std::min(kHeight, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(kWidth, x1); ++x)
            if (test(frame.At(x, y))) {
                ++result.count;
                sx += x + 0.5;
                sy += y + 0.5;
            }
    if (result.count > 0)
        result.centre = {float(sx / result.count), float(sy / result.count)};
    return result;
}

int MaxLuma(const qmxsdl::SFrameImage& frame, int x0, int y0, int x1, int y1) {
    int brightest = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            brightest = std::max(brightest, Luma(frame.At(x, y)));
    return brightest;
}

// The five effects as the demo's effects files give them, on one game core.
struct SSkyScene {
    explicit SSkyScene(std::unique_ptr<qmxcore::CRenderDevice> device) : core(std::move(device)) {}

    // The <Properties> of the entry for `name` in Data\Level\<anim>, loaded and placed as the
    // scene's entry places it.
    bool LoadFrom(qmxgame::CBaseObject& effect, const std::wstring& anim, const char* name,
                  const wchar_t* models) {
        TiXmlElement* properties =
            desktoptest::FindSceneEffectProperties(core, documents, anim, name);
        if (properties == nullptr || effect.Load(properties, models, 0, 0) < 0)
            return false;
        effect.Load(1u);
        effect.LoadTransformForMesh();
        effect.Stop(0);
        return true;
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
        return LoadFrom(gull, L"Back_GullIsle_anim.xml", "A_gull_1", L"Back_GullIsle.qmxm") &&
               LoadFrom(tree, L"Back_GullIsle_anim.xml", "A_gull_tree", L"Back_GullIsle.qmxm") &&
               LoadFrom(sky, L"Back_GullIsle_anim.xml", "A_gull_lightning",
                        L"Back_GullIsle.qmxm") &&
               LoadFrom(fan, L"Back_Warehouse_anim.xml", "A_warehouse_fan",
                        L"Back_Warehouse.qmxm") &&
               LoadFrom(sparks, L"Back_LampRoom_anim.xml", "A_lamp_sparks",
                        L"Back_LampRoom.qmxm") &&
               gull.HasPath() && tree.GetDrawList().size() == 5 && sky.GetModelCount() == 3 &&
               fan.GetFrameCount() == 8 && sparks.GetGlow() != nullptr;
    }

    std::vector<qmxgame::CBaseObject*> Effects() { return {&sky, &tree, &gull, &fan, &sparks}; }

    // dt at 60 frames a second for `seconds`.
    void Run(float seconds) {
        for (int frame = 0; frame < int(std::lround(seconds * 60.0f)); ++frame)
            for (qmxgame::CBaseObject* effect : Effects())
                effect->Update(1.0f / 60.0f);
    }

    bool DrawAndRead(const std::vector<qmxgame::CBaseObject*>& effects, qmxsdl::SFrameImage& frame,
                     CTeeDevice& device, const char* shot) {
        Draw(effects);
        const bool read = device.Gl().ReadFrame(frame);
        render.End();
        if (const char* folder = std::getenv("LW_SCREENSHOT_DIR"))
            qmxsdl::WritePng(frame, std::string(folder) + "/" + shot + ".png");
        return read;
    }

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
    CROMoveSpline gull{&core};
    CDerevo tree{&core};
    CROMolnia sky{&core};
    CROAnimModelLoop fan{&core};
    CMolniiElektr sparks{&core};
};

class SceneSkyEffectsDesktopTest : public ::testing::Test {
protected:
    void SetUp() override { LW_REQUIRE_DISPLAY(); }
};

TEST_F(SceneSkyEffectsDesktopTest, GullTreeLightningAndSparksOnTheDrivenClock) {
    auto tee = std::make_unique<CTeeDevice>(std::make_unique<qmxsdl::CGlRenderDevice>());
    CTeeDevice& device = *tee;
    SSkyScene scene(std::move(tee));
    ASSERT_TRUE(scene.Open());
    const auto white = [](uint32_t c) { return Luma(c) > 600; };

    // The gull where its path has it, at two times a second apart.
    std::vector<SPixel> gullAt;
    for (const char* shot : {"sky_gull_1", "sky_gull_2"}) {
        scene.Run(1.0f);
        const SPixel expected = PixelOf(scene.gull.GetPosition());
        qmxsdl::SFrameImage frame;
        ASSERT_TRUE(scene.DrawAndRead({&scene.gull}, frame, device, shot));
        const SCount seen = CountIn(frame, 0, 0, kWidth, kHeight, white);
        SCOPED_TRACE(shot);
        EXPECT_GT(seen.count, 8) << "the gull's white wings";
        EXPECT_NEAR(seen.centre.x, expected.x, 6.0f);
        EXPECT_NEAR(seen.centre.y, expected.y, 6.0f);
        gullAt.push_back(seen.centre);
    }
    EXPECT_GT(std::hypot(gullAt[1].x - gullAt[0].x, gullAt[1].y - gullAt[0].y), 20.0f);

    // The sky 0.3 s into a flash, over the sea's horizon (design y 360), and at 0.9 s.
    const auto lit = [](uint32_t c) { return Luma(c) > Luma(kBackground) + 60; };
    scene.sky.SetTimer(0.3f);
    qmxsdl::SFrameImage flash;
    ASSERT_TRUE(scene.DrawAndRead({&scene.sky}, flash, device, "sky_flash"));
    EXPECT_GT(CountIn(flash, 0, 0, kWidth, 40, lit).count, kWidth * 40 / 2) << "the sky's top";
    EXPECT_EQ(CountIn(flash, 0, 200, kWidth, kHeight, lit).count, 0) << "below the horizon";
    // The first bolt, design x 330..410 from the top, brighter than the sky beside it.
    EXPECT_GT(MaxLuma(flash, 165, 40, 205, 170), MaxLuma(flash, 100, 40, 140, 170) + 60);
    scene.sky.SetTimer(0.9f);
    qmxsdl::SFrameImage dark;
    ASSERT_TRUE(scene.DrawAndRead({&scene.sky}, dark, device, "sky_dark"));
    EXPECT_EQ(CountIn(dark, 0, 0, kWidth, kHeight, lit).count, 0);

    // The crown pushed with the sea wind: its leaves go where its matrix takes them.
    const auto leafy = [](uint32_t c) {
        return Green(c) > int((c >> 16) & 0xFF) + 25 && Green(c) > int(c & 0xFF) + 25;
    };
    const qmxmath::Vec3 crownCentre{7.0f, 0.0f, 63.0f};  // its leaves' middle from its pivot
    const SPixel atRest =
        PixelOf(qmxmath::TransformCoord(crownCentre, scene.tree.GetBranchMatrix(L"S_tree_crown")));
    ASSERT_NE(scene.tree.PushBranch(L"S_tree_crown", {1.0f, 0.0f, 0.0f}, 1.0f, 2.0f), nullptr);
    for (int frame = 0; frame < 54; ++frame)
        scene.tree.Update(1.0f / 60.0f);
    const SPixel pushed =
        PixelOf(qmxmath::TransformCoord(crownCentre, scene.tree.GetBranchMatrix(L"S_tree_crown")));
    EXPECT_GT(std::abs(pushed.x - atRest.x), 8.0f) << "a push well past a gust";
    qmxsdl::SFrameImage bent;
    ASSERT_TRUE(scene.DrawAndRead({&scene.tree}, bent, device, "sky_tree_pushed"));
    // The crown's leaves around where the matrix puts its centre.
    const SCount crown = CountIn(bent, int(pushed.x) - 30, int(pushed.y) - 26, int(pushed.x) + 30,
                                 int(pushed.y) + 26, leafy);
    EXPECT_GT(crown.count, 300);
    EXPECT_NEAR(crown.centre.x, pushed.x, 8.0f);

    // The sparks stay dark until started; started, a bolt and the glow light the terminals.
    const auto bluish = [](uint32_t c) { return int(c & 0xFF) > 0x60 + 50 && Luma(c) > 300; };
    qmxsdl::SFrameImage off;
    scene.Run(0.5f);
    ASSERT_TRUE(scene.DrawAndRead({&scene.sparks}, off, device, "sky_sparks_off"));
    EXPECT_EQ(CountIn(off, 180, 300, 250, 380, bluish).count, 0);
    scene.sparks.Start(true);
    bool fired = false;
    for (int frame = 0; frame < 120 && !fired; ++frame) {
        scene.sparks.Update(1.0f / 60.0f);
        fired = scene.sparks.IsGlowActive() && scene.sparks.GetGlowAlpha() == 1.0f;
    }
    ASSERT_TRUE(fired);
    qmxsdl::SFrameImage on;
    ASSERT_TRUE(scene.DrawAndRead({&scene.sparks}, on, device, "sky_sparks_on"));
    EXPECT_GT(CountIn(on, 180, 300, 250, 380, bluish).count, 20);
    EXPECT_EQ(device.FailedDraws(), 0);
}

TEST_F(SceneSkyEffectsDesktopTest, SameDrawListAsTheNullDevice) {
    auto null = std::make_unique<qmxnull::CNullRenderDevice>();
    qmxnull::CNullRenderDevice& nullDevice = *null;
    nullDevice.SetRecording(true);
    SSkyScene headless(std::move(null));
    ASSERT_TRUE(headless.Open());
    auto tee = std::make_unique<CTeeDevice>(std::make_unique<qmxsdl::CGlRenderDevice>());
    CTeeDevice& device = *tee;
    SSkyScene desktop(std::move(tee));
    ASSERT_TRUE(desktop.Open());

    for (SSkyScene* scene : {&headless, &desktop}) {
        qmxcore::SeedRandom(4);
        scene->sparks.Start(true);
        scene->Run(1.0f);
        scene->sky.SetTimer(0.1f);  // every model of the flash drawn
        scene->Draw(scene->Effects());
        scene->render.End();
    }
    const auto& expected = nullDevice.GetDraws();
    const auto& drawn = device.Record().GetDraws();
    ASSERT_NO_FATAL_FAILURE(desktoptest::ExpectSameDraws(drawn, expected));
    // The sky and two bolts, five branches, a gull, a fan frame, and what sparks there are.
    ASSERT_GE(drawn.size(), 10u);
    EXPECT_EQ(device.FailedDraws(), 0);
}

}  // namespace scene_sky_effects_desktop_test
