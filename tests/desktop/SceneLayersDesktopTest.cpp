// A scene's two drawing passes through the OpenGL device: a top-pass record over a normal
// one, the glow of a lit highlight, a zoomed view and a flash, read back at chosen points,
// and the same draw list as the null device records for the same frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "DesktopTest.h"
#include "Levels/BaseBack.h"
#include "TeeDevice.h"
#include "backend/null/NullRenderDevice.h"
#include "backend/sdl_gl/FrameImage.h"
#include "backend/sdl_gl/GlRenderDevice.h"
#include "qmxcore/Random.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxcore/WindowSystem.h"
#include "qmxgame/Camera.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/StaticObject3D.h"

namespace {

using desktoptest::CTeeDevice;

constexpr uint32_t kBackground = 0xFF204060;  // (32, 64, 96)
constexpr int kWidth = 640;                   // half the design space: a pixel is two units
constexpr int kHeight = 480;
constexpr float kFrame = 1.0f / 60.0f;
// The zoom's target in scene units, the design point (440, 380). At zoom 2 a design point
// (x, y) is then shown at (2x - 240, 2y - 280).
const qmxmath::Vec3 kZoomTarget{-200.0f, 0.0f, 100.0f};

enum ERecord { kTop, kNormal, kKey, kSelection, kRecords };

// The desktop sprites as records. The red square comes first but draws in the top pass,
// so it covers the half-transparent green square of the normal pass; the grey square is
// the blue key's selection model, drawn only as the key's highlight.
class CLayersScene : public CBaseBack {
public:
    using CBaseBack::CBaseBack;

    bool Build(qmxgame::CGameCore* core) {
        const std::wstring file =
            qmxcore::FromUtf8(std::string(LW_FIXTURES_DIR) + "/models/desktop_scene.qmxm");
        const wchar_t* const models[kRecords] = {L"Sprite_Opaque", L"Sprite_Half", L"Sprite_Edge",
                                                 L"Sprite_Glow"};
        const wchar_t* const names[kRecords] = {L"S_top", L"S_normal", L"S_key", L"S_key_sel"};
        for (int i = 0; i < kRecords; ++i) {
            AddRecord(names[i], std::wstring(L"T_") + names[i], i);
            auto* object = new qmxgame::CStaticObject3D(core);
            mRenderObjects[i].Object = object;
            if (object->LoadModel(file.c_str(), models[i], 8, 0) != 1)
                return false;
        }
        mRenderObjects[kTop].RenderKind = 2;
        // A selection model is hidden until its highlight shows it.
        mRenderObjects[kSelection].Visible = 0;
        return true;
    }
};

// One window, device and scene, driven through the same three frames whatever the device.
struct SLayers {
    explicit SLayers(std::unique_ptr<qmxcore::CRenderDevice> device) : core(std::move(device)) {}

    bool Open() {
        return desktoptest::OpenWindowAndRenderer(core, L"Scene layers test", kWidth, kHeight) &&
               scene.Build(&core);
    }
    // Both passes, as the level draws them; `read` sees the frame before it ends.
    template <class F>
    void Draw(F read) {
        camera.Update();
        render.SetTransform(qmxcore::kTransformView, camera.GetViewMatrix());
        render.SetTransform(qmxcore::kTransformProjection, camera.GetProjectionMatrix());
        render.Clear(kBackground);
        render.Begin();
        scene.RenderObjects(0);
        scene.RenderObjects(1);
        read();
        render.End();
    }
    // The pointer on the key until its highlight is lit and pulsing.
    void LightTheKey() {
        qmxcore::SeedRandom(7);
        scene.SetSparkleKey(kKey, kSelection);
        for (int frame = 0; frame < 40; ++frame) {
            scene.KeepHighlight(kKey);
            scene.UpdateHighlights(kFrame);
        }
    }
    // The key's highlight starts its three red flashes.
    void Flash() {
        scene.FlashHighlight(kKey);
        scene.UpdateHighlights(kFrame);
    }
    // Zoom 2 onto the target, the frame's updates forced as no mode queue runs here.
    void ZoomIn() {
        scene.ZoomTo(kZoomTarget, 2.0f, 2.0f, 1.0f, 0);
        for (int frame = 0; frame < 60 && scene.GetZoomState() == 1; ++frame)
            scene.UpdateZoom(kFrame, 1);
    }

    qmxgame::CGameCore core;
    qmxcore::CRenderSystem& render = *core.GetRenderSystem();
    qmxgame::CCamera camera{&core};
    CLayersScene scene{&core};
};

int Red(uint32_t c) {
    return int((c >> 16) & 0xFF);
}
int Green(uint32_t c) {
    return int((c >> 8) & 0xFF);
}
int Blue(uint32_t c) {
    return int(c & 0xFF);
}

struct SPoint {
    const char* what;
    int x;  // window pixels: half the design-space point
    int y;
    int r, g, b;
};

void ExpectPoints(const qmxsdl::SFrameImage& frame, const std::vector<SPoint>& points) {
    for (const SPoint& p : points) {
        SCOPED_TRACE(p.what);
        const uint32_t c = frame.At(p.x, p.y);
        EXPECT_NEAR(Red(c), p.r, 3);
        EXPECT_NEAR(Green(c), p.g, 3);
        EXPECT_NEAR(Blue(c), p.b, 3);
    }
}

class SceneLayersDesktopTest : public ::testing::Test {
protected:
    void SetUp() override { LW_REQUIRE_DISPLAY(); }
};

TEST_F(SceneLayersDesktopTest, TopPassCoversTheNormalOneTheGlowAddsTheZoomEnlargesAndAFlashTints) {
    auto tee = std::make_unique<CTeeDevice>(std::make_unique<qmxsdl::CGlRenderDevice>());
    CTeeDevice& device = *tee;
    SLayers layers(std::move(tee));
    ASSERT_TRUE(layers.Open());
    const auto capture = [&](const char* name) {
        qmxsdl::SFrameImage frame;
        layers.Draw([&] { EXPECT_TRUE(device.Gl().ReadFrame(frame)); });
        if (const char* folder = std::getenv("LW_SCREENSHOT_DIR"))
            qmxsdl::WritePng(frame, std::string(folder) + "/" + name + ".png");
        return frame;
    };

    // The selection model has no highlight yet: nothing of it shows.
    const qmxsdl::SFrameImage plain = capture("scene_layers_plain");
    ASSERT_EQ(plain.width, kWidth);
    ASSERT_EQ(plain.height, kHeight);
    ExpectPoints(plain, {
                            {"top red over the normal green", 175, 175, 255, 0, 0},
                            {"top red alone", 75, 75, 255, 0, 0},
                            // half the green over the background
                            {"normal green alone", 250, 250, 16, 160, 48},
                            {"key", 375, 100, 0, 0, 255},
                            {"selection without a highlight", 425, 325, 32, 64, 96},
                        });

    layers.LightTheKey();
    const SHighlight& lit = layers.scene.GetHighlights().at(0);
    ASSERT_EQ(lit.State, 2);
    const float glow = lit.Alpha * lit.Intensity * lit.Pulse;
    ASSERT_GT(glow, 0.3f);
    // The grey (128) added by the glow's strength.
    const int add = static_cast<int>(128.0f * glow + 0.5f);
    const qmxsdl::SFrameImage litFrame = capture("scene_layers_lit");
    ExpectPoints(litFrame, {
                               {"glow", 425, 325, 32 + add, 64 + add, 96 + add},
                               {"top red still over green", 175, 175, 255, 0, 0},
                               {"key under no glow", 375, 100, 0, 0, 255},
                           });

    layers.ZoomIn();
    ASSERT_EQ(layers.scene.GetZoomState(), 2);
    const qmxsdl::SFrameImage zoomed = capture("scene_layers_zoomed");
    ExpectPoints(zoomed, {
                             // design (325, 325) shown at (410, 370)
                             {"top red over green, zoomed", 205, 185, 255, 0, 0},
                             // design (150, 390): red, where the unzoomed frame is empty
                             {"red moved onto the background", 30, 250, 255, 0, 0},
                             // design (500, 500) at (760, 720)
                             {"green, zoomed", 380, 360, 16, 160, 48},
                             // design (720, 540) at (1200, 800)
                             {"glow, zoomed", 600, 400, 32 + add, 64 + add, 96 + add},
                             // design (600, 200) at (960, 120): between the squares
                             {"background between, zoomed", 480, 60, 32, 64, 96},
                         });
    ExpectPoints(plain, {{"red's zoomed place, unzoomed", 30, 250, 32, 64, 96},
                         {"glow's zoomed place, unzoomed", 600, 400, 32, 64, 96}});

    // A flash first lays the grey tinted by the red material at a fifth of the glow over
    // the background, then the glow as before.
    layers.Flash();
    const SHighlight& flashing = layers.scene.GetHighlights().at(0);
    ASSERT_GT(flashing.FlashCount, 0);
    const float strength = flashing.Alpha * flashing.Intensity * flashing.Pulse;
    const float tint = 0.2f * strength;
    const auto over = [&](int background, int grey) {
        return static_cast<int>(background * (1.0f - tint) + grey * tint + 128.0f * strength +
                                0.5f);
    };
    const qmxsdl::SFrameImage flash = capture("scene_layers_flash");
    ExpectPoints(flash,
                 {
                     {"flashing glow, zoomed", 600, 400, over(32, 128), over(64, 0), over(96, 0)},
                     {"red under no flash", 205, 185, 255, 0, 0},
                 });
    EXPECT_EQ(device.FailedDraws(), 0);
}

TEST_F(SceneLayersDesktopTest, SameDrawListAsTheNullDevice) {
    auto null = std::make_unique<qmxnull::CNullRenderDevice>();
    qmxnull::CNullRenderDevice& nullDevice = *null;
    nullDevice.SetRecording(true);
    SLayers headless(std::move(null));
    ASSERT_TRUE(headless.Open());
    auto tee = std::make_unique<CTeeDevice>(std::make_unique<qmxsdl::CGlRenderDevice>());
    CTeeDevice& device = *tee;
    SLayers desktop(std::move(tee));
    ASSERT_TRUE(desktop.Open());

    for (SLayers* layers : {&headless, &desktop}) {
        layers->Draw([] {});
        layers->LightTheKey();
        layers->Draw([] {});
        layers->ZoomIn();
        layers->Draw([] {});
        layers->Flash();
        layers->Draw([] {});
    }

    const auto& expected = nullDevice.GetDraws();
    const auto& drawn = device.Record().GetDraws();
    // Three records, then the glow too, and its red tint under it in the last frame.
    ASSERT_EQ(expected.size(), 3u + 4u + 4u + 5u);
    ASSERT_NO_FATAL_FAILURE(desktoptest::ExpectSameDraws(drawn, expected));
    // The top pass last in every frame: the red square after the green one.
    EXPECT_NE(expected[0].what.find(L"Sprite_Half"), std::wstring::npos);
    EXPECT_NE(expected[2].what.find(L"Sprite_Opaque"), std::wstring::npos);
    EXPECT_NE(expected[5].what.find(L"Sprite_Glow"), std::wstring::npos);
    EXPECT_NE(expected[6].what.find(L"Sprite_Opaque"), std::wstring::npos);
    EXPECT_NE(expected[13].what.find(L"Sprite_Glow"), std::wstring::npos);
    EXPECT_NE(expected[13].setting, expected[14].setting) << "the tint, then the glow";
    EXPECT_EQ(device.FailedDraws(), 0);
}

}  // namespace
