// One scene of generated sprites drawn through the OpenGL device into a real window: the
// pixels at chosen points, and the same draw list as the null device records.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "DesktopTest.h"
#include "TeeDevice.h"
#include "backend/null/NullRenderDevice.h"
#include "backend/sdl_gl/GlRenderDevice.h"
#include "qmxcore/Font.h"
#include "qmxcore/Mesh.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/Texture.h"
#include "qmxcore/WideText.h"
#include "qmxcore/WindowSystem.h"
#include "qmxgame/Camera.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/StaticObject3D.h"

namespace {

using desktoptest::CTeeDevice;

constexpr uint32_t kBackground = 0xFF204060;
constexpr int kWidth = 640;  // half the design space: one pixel is two design units
constexpr int kHeight = 480;

std::wstring Fixture(const char* name) {
    return qmxcore::FromUtf8(std::string(LW_FIXTURES_DIR) + "/models/" + name);
}

// The demo's DejaVu Sans, or the system's copy of the same file.
std::wstring FontPath() {
    const std::string demo = std::string(LW_SOURCE_DIR) + "/DataLoc/Fonts/DejaVuSans.ttf";
    if (std::filesystem::exists(demo)) {
        return qmxcore::FromUtf8(demo);
    }
    return L"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

// Opens the window and the device, draws the scene once and leaves the frame unshown.
struct SScene {
    explicit SScene(std::unique_ptr<qmxcore::CRenderDevice> device) : core(std::move(device)) {}

    bool Open() {
        return desktoptest::OpenWindowAndRenderer(core, L"Desktop test", kWidth, kHeight);
    }

    bool Load() {
        const std::wstring file = Fixture("desktop_scene.qmxm");
        const std::wstring metrics =
            qmxcore::FromUtf8(std::string(LW_FIXTURES_DIR) + "/fonts/main_metrik.xml");
        if (render.AddResourceFont(L"Main", FontPath().c_str(), metrics.c_str(), L"en") < 0 ||
            render.CreateFontW(&font, L"Main", 32, 0, 0, 0, 100, 9) < 0) {
            return false;
        }
        return opaque.LoadModel(file.c_str(), L"Sprite_Opaque", 8, 0) == 1 &&
               half.LoadModel(file.c_str(), L"Sprite_Half", 8, 0) == 1 &&
               edge.LoadModel(file.c_str(), L"Sprite_Edge", 8, 0) == 1 &&
               glow.LoadModel(file.c_str(), L"Sprite_Glow", 8, 0) == 1;
    }

    void Draw() {
        camera.Update();
        render.SetTransform(qmxcore::kTransformView, camera.GetViewMatrix());
        render.SetTransform(qmxcore::kTransformProjection, camera.GetProjectionMatrix());
        render.Clear(kBackground);
        render.Begin();
        opaque.Render();
        half.Render();
        edge.Render();
        glow.RenderAsOverlay(1.0f);
        // A line of text in the bottom band (render-space pixels: the window's), placed by
        // the 2D world transform as a form places its labels.
        render.SetTransform2DWorld2D(qmxmath::Mat4::Identity());
        render.Draw2DText2D(&font, L"LANTERN WHARF", qmxmath::Rect2(40, 410, 600, 460), 0, -1, 0,
                            0xFFFFFFFF);
    }

    qmxgame::CGameCore core;
    qmxcore::CRenderSystem& render = *core.GetRenderSystem();
    qmxgame::CCamera camera{&core};
    qmxgame::CStaticObject3D opaque{&core};
    qmxgame::CStaticObject3D half{&core};
    qmxgame::CStaticObject3D edge{&core};
    qmxgame::CStaticObject3D glow{&core};
    qmxcore::CFont font;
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

class GlSceneTest : public ::testing::Test {
protected:
    void SetUp() override { LW_REQUIRE_DISPLAY(); }
};

TEST_F(GlSceneTest, PixelsAtChosenPoints) {
    auto tee = std::make_unique<CTeeDevice>(std::make_unique<qmxsdl::CGlRenderDevice>());
    CTeeDevice& device = *tee;
    SScene scene(std::move(tee));
    ASSERT_TRUE(scene.Open());
    ASSERT_TRUE(scene.Load());
    scene.Draw();
    qmxsdl::SFrameImage frame;
    ASSERT_TRUE(device.Gl().ReadFrame(frame));
    scene.render.End();
    EXPECT_EQ(device.FailedDraws(), 0);
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);
    if (const char* folder = std::getenv("LW_SCREENSHOT_DIR")) {
        qmxsdl::WritePng(frame, std::string(folder) + "/desktop_scene.png");
    }

    // Expected colours, worked out from the clear colour (32, 64, 96) and the blends.
    struct SPoint {
        const char* what;
        int x;  // window pixels: half the design-space point
        int y;
        int r, g, b;
    };
    const SPoint points[] = {
        {"background", 5, 470, 32, 64, 96},
        {"opaque centre", 75, 75, 255, 0, 0},
        {"half over opaque", 150, 150, 128, 128, 0},
        {"half over background", 250, 250, 16, 160, 48},
        {"edge, opaque half", 375, 100, 0, 0, 255},
        // alpha 128/255 of blue over the background
        {"edge, half-transparent half", 525, 100, 16, 32, 176},
        // additive: the background plus the grey
        {"overlay", 425, 325, 160, 192, 224},
    };
    for (const SPoint& p : points) {
        SCOPED_TRACE(p.what);
        const uint32_t c = frame.At(p.x, p.y);
        EXPECT_NEAR(Red(c), p.r, 3);
        EXPECT_NEAR(Green(c), p.g, 3);
        EXPECT_NEAR(Blue(c), p.b, 3);
    }

    // The text: white glyph pixels inside its rectangle, only background around it.
    // Left-aligned: the first glyph begins near the rectangle's left edge.
    int firstColumn = kWidth;
    int inside = 0;
    int outside = 0;
    for (int y = 400; y < 475; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t c = frame.At(x, y);
            const bool white = Red(c) > 200 && Green(c) > 200 && Blue(c) > 200;
            const bool inRect = x >= 40 && x < 600 && y >= 410 && y < 460;
            (inRect ? inside : outside) += white ? 1 : 0;
            if (white && x < firstColumn) {
                firstColumn = x;
            }
        }
    }
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
    EXPECT_GE(firstColumn, 40);
    EXPECT_LT(firstColumn, 50);
}

// Pictures wait in their files' bytes until a draw shows them; the first such draw decodes
// and sends them, and they show as a decode at load would have shown them.
TEST_F(GlSceneTest, APictureIsDecodedByTheFirstDrawThatShowsIt) {
    auto tee = std::make_unique<CTeeDevice>(std::make_unique<qmxsdl::CGlRenderDevice>());
    CTeeDevice& device = *tee;
    SScene scene(std::move(tee));
    ASSERT_TRUE(scene.Open());
    ASSERT_TRUE(scene.Load());
    qmxgame::CStaticObject3D* sprites[] = {&scene.opaque, &scene.half, &scene.edge, &scene.glow};
    for (qmxgame::CStaticObject3D* sprite : sprites) {
        ASSERT_TRUE(sprite->GetMesh() && sprite->GetMesh()->GetSubMesh(0) &&
                    sprite->GetMesh()->GetSubMesh(0)->GetTexture(0));
        EXPECT_FALSE(sprite->GetMesh()->GetSubMesh(0)->GetTexture(0)->IsDecoded())
            << "not decoded at load";
    }
    scene.camera.Update();
    scene.render.SetTransform(qmxcore::kTransformView, scene.camera.GetViewMatrix());
    scene.render.SetTransform(qmxcore::kTransformProjection, scene.camera.GetProjectionMatrix());
    scene.render.Clear(kBackground);
    scene.render.Begin();
    scene.opaque.Render();
    EXPECT_TRUE(scene.opaque.GetMesh()->GetSubMesh(0)->GetTexture(0)->IsDecoded());
    for (qmxgame::CStaticObject3D* sprite : {&scene.half, &scene.edge, &scene.glow}) {
        EXPECT_FALSE(sprite->GetMesh()->GetSubMesh(0)->GetTexture(0)->IsDecoded())
            << "not drawn, not decoded";
    }
    qmxsdl::SFrameImage frame;
    ASSERT_TRUE(device.Gl().ReadFrame(frame));
    scene.render.End();
    const uint32_t centre = frame.At(75, 75);
    EXPECT_NEAR(Red(centre), 255, 3);
    EXPECT_NEAR(Green(centre), 0, 3);
    EXPECT_NEAR(Blue(centre), 0, 3);
    EXPECT_EQ(device.FailedDraws(), 0);
}

TEST_F(GlSceneTest, SameDrawListAsTheNullDevice) {
    auto null = std::make_unique<qmxnull::CNullRenderDevice>();
    qmxnull::CNullRenderDevice& nullDevice = *null;
    nullDevice.SetRecording(true);
    SScene headless(std::move(null));
    ASSERT_TRUE(headless.Open());
    ASSERT_TRUE(headless.Load());
    headless.Draw();
    headless.render.End();

    auto tee = std::make_unique<CTeeDevice>(std::make_unique<qmxsdl::CGlRenderDevice>());
    CTeeDevice& device = *tee;
    SScene desktop(std::move(tee));
    ASSERT_TRUE(desktop.Open());
    ASSERT_TRUE(desktop.Load());
    desktop.Draw();
    desktop.render.End();

    const auto& expected = nullDevice.GetDraws();
    const auto& drawn = device.Record().GetDraws();
    ASSERT_NO_FATAL_FAILURE(desktoptest::ExpectSameDraws(drawn, expected));
    ASSERT_GT(drawn.size(), 4u) << "four sprites and the text";
    EXPECT_EQ(device.FailedDraws(), 0);
}

TEST_F(GlSceneTest, APartsMaterialTintsThatPartOnly) {
    auto tee = std::make_unique<CTeeDevice>(std::make_unique<qmxsdl::CGlRenderDevice>());
    CTeeDevice& device = *tee;
    SScene scene(std::move(tee));
    ASSERT_TRUE(scene.Open());
    // Every sprite of the file in one mesh, a part each; the blue edge's part tinted yellow,
    // so its opaque blue turns black while the red square beside it stays red.
    qmxgame::CStaticObject3D all(&scene.core);
    ASSERT_EQ(all.LoadModel(Fixture("desktop_scene.qmxm").c_str(), L"", 8, 0), 1);
    ASSERT_EQ(all.GetMesh()->GetSubMeshCount(), 4);
    qmxcore::SMaterial yellow;
    yellow.diffuse = {1.0f, 1.0f, 0.0f, 1.0f};
    all.GetMesh()->SetD3DMaterial(2, yellow);
    scene.camera.Update();
    scene.render.SetTransform(qmxcore::kTransformView, scene.camera.GetViewMatrix());
    scene.render.SetTransform(qmxcore::kTransformProjection, scene.camera.GetProjectionMatrix());
    scene.render.Clear(kBackground);
    scene.render.Begin();
    all.Render();
    qmxsdl::SFrameImage frame;
    ASSERT_TRUE(device.Gl().ReadFrame(frame));
    scene.render.End();
    EXPECT_EQ(device.FailedDraws(), 0);
    const uint32_t edge = frame.At(375, 100);
    EXPECT_NEAR(Red(edge), 0, 3);
    EXPECT_NEAR(Green(edge), 0, 3);
    EXPECT_NEAR(Blue(edge), 0, 3);
    const uint32_t red = frame.At(75, 75);
    EXPECT_NEAR(Red(red), 255, 3);
    EXPECT_NEAR(Green(red), 0, 3);
    EXPECT_NEAR(Blue(red), 0, 3);
}

}  // namespace
