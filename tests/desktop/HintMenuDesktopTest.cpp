// The demo's hint window drawn by the OpenGL device into a real window: nothing before a
// hint is shown, then the box and the arrow beside the target, read back from the frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "AppConfig.h"
#include "DesktopTest.h"
#include "Interface/HintMenu.h"
#include "backend/sdl_gl/FrameImage.h"
#include "backend/sdl_gl/GlRenderDevice.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WindowSystem.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/Camera.h"
#include "qmxgame/GameCore.h"

namespace {

constexpr int kWidth = 1280;  // the design space: one pixel is one design unit
constexpr int kHeight = 960;
constexpr uint32_t kBackground = 0xFF000000;

struct SPixel {
    int x, y;
};
// A design-space point (x right, z up, origin at the centre) as a window pixel.
SPixel ToWindow(float x, float z) {
    return {int(std::lround(x + 640.0f)), int(std::lround(480.0f - z))};
}

bool IsArrowInk(uint32_t c) {
    const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return r > 200 && g > 150 && b < 140;
}

class HintMenuDesktopTest : public ::testing::Test {
protected:
    void SetUp() override { LW_REQUIRE_DISPLAY(); }
};

}  // namespace

TEST_F(HintMenuDesktopTest, BoxAndArrowBesideTheTarget) {
    auto gl = std::make_unique<qmxsdl::CGlRenderDevice>();
    qmxsdl::CGlRenderDevice& device = *gl;
    qmxgame::CGameCore core(std::move(gl));
    qmxcore::CRenderSystem& render = *core.GetRenderSystem();
    ASSERT_TRUE(desktoptest::OpenWindowAndRenderer(core, L"Hint test", kWidth, kHeight));

    CConfigApp config;
    const std::wstring root = qmxcore::FromUtf8(LW_SOURCE_DIR);
    ASSERT_TRUE(config.Load(root + L"/DataLoc\\config.xml"));
    core.GetFileSystem()->SetRootFolder(root);
    ASSERT_TRUE(config.InitFileSystem(core.GetFileSystem(), L"en"));
    ASSERT_TRUE(config.InitRenderSystem(&render, L"en"));
    ASSERT_TRUE(config.InitTextManager(core.GetTextManager(), L"en"));

    CHintMenu hints(&core);
    ASSERT_EQ(hints.Load(L"Data\\Interface\\HintMenu.xml"), 1);
    ASSERT_EQ(hints.SetCurrentHint(L"HintMap"), 1);

    // The game's camera: its view and projection carry the interface's 2D space too.
    qmxgame::CCamera camera(&core);
    auto drawFrame = [&](qmxsdl::SFrameImage& frame) {
        camera.Update();
        render.SetTransform(qmxcore::kTransformView, camera.GetViewMatrix());
        render.SetTransform(qmxcore::kTransformProjection, camera.GetProjectionMatrix());
        render.Clear(kBackground);
        render.Begin();
        hints.Render();
        const bool read = device.ReadFrame(frame);
        render.End();
        return read;
    };

    // Prepared but not shown: nothing is drawn.
    qmxsdl::SFrameImage before;
    ASSERT_TRUE(drawFrame(before));
    ASSERT_EQ(before.width, kWidth);
    int drawn = 0;
    for (uint32_t c : before.pixels) {
        drawn += (c & 0xFFFFFF) != (kBackground & 0xFFFFFF);
    }
    EXPECT_EQ(drawn, 0);

    // Upper left of the screen: the box goes down and right of the target, the arrow
    // between them with its tip on the target.
    const qmxmath::Vec3 target{-300.0f, 0.0f, 200.0f};
    ASSERT_EQ(hints.Show(target, 1, 1, 1, 0.0f, 0.0f, 1, 4), 1);
    ASSERT_EQ(hints.IsArrowShown(), 1);
    qmxsdl::SFrameImage frame;
    ASSERT_TRUE(drawFrame(frame));
    if (const char* folder = std::getenv("LW_SCREENSHOT_DIR")) {
        qmxsdl::WritePng(frame, std::string(folder) + "/hint_menu.png");
    }

    // The arrow: ink along its body from near the tip towards the box.
    const qmxmath::Vec3 back = -hints.GetArrowDirection();
    EXPECT_GT(back.x, 0.5f);
    EXPECT_LT(back.z, -0.5f);
    int ink = 0;
    for (float t = 8.0f; t < hints.GetArrowExtent() - 4.0f; t += 4.0f) {
        const SPixel p = ToWindow(target.x + back.x * t, target.z + back.z * t);
        ink += IsArrowInk(frame.At(p.x, p.y));
    }
    EXPECT_GE(ink, 8) << "arrow pixels along its body";
    // Nothing beyond the tip, on the far side of the target.
    const SPixel beyond = ToWindow(target.x - back.x * 12.0f, target.z - back.z * 12.0f);
    EXPECT_EQ(frame.At(beyond.x, beyond.y) & 0xFFFFFF, kBackground & 0xFFFFFF);

    // The box: its rectangle is covered, it lies down and right of the target, clear of it.
    qmxmath::Rect2 box;
    hints.GetRect(box, 1);
    const float left = std::min(box.x0, box.x1), right = std::max(box.x0, box.x1);
    const float top = std::max(box.y0, box.y1), bottom = std::min(box.y0, box.y1);
    EXPECT_GT(left, target.x);
    EXPECT_LT(top, target.z);
    int covered = 0, total = 0;
    for (float x = left + 4.0f; x < right - 4.0f; x += 6.0f) {
        for (float z = bottom + 4.0f; z < top - 4.0f; z += 6.0f) {
            const SPixel p = ToWindow(x, z);
            covered += (frame.At(p.x, p.y) & 0xFFFFFF) != (kBackground & 0xFFFFFF);
            ++total;
        }
    }
    ASSERT_GT(total, 20);
    EXPECT_GT(covered, total * 9 / 10);
    // Outside the box and the arrow the screen stays clear.
    for (const SPixel& p : {SPixel{1260, 20}, SPixel{20, 940}, SPixel{1260, 940}}) {
        EXPECT_EQ(frame.At(p.x, p.y) & 0xFFFFFF, kBackground & 0xFFFFFF);
    }
}
