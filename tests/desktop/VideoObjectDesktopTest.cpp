// A video object playing the demo clip in a real window: FFmpeg decodes the picture due
// on the engine clock, the render system uploads it to a texture, OpenGL draws it, and the
// frame read back shows the clip where the object stands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "DesktopTest.h"
#include "backend/sdl_gl/FrameImage.h"
#include "backend/sdl_gl/GlRenderDevice.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/Timer.h"
#include "qmxcore/WindowSystem.h"
#include "qmxgame/Camera.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/VideoObject3D.h"
#include "qmxvideo/VideoClip.h"
#include "qmxvideo/VideoPlayer.h"

namespace {

constexpr uint32_t kBackground = 0xFF602040;
constexpr int kWidth = 640;  // half the design space: one pixel is two design units
constexpr int kHeight = 480;
// The clip (160 x 120) drawn 320 x 240 design units wide, centred on design (320, 240):
// window pixels 80..239 x 60..179, one per clip pixel.
constexpr int kClipLeft = 80;
constexpr int kClipTop = 60;
constexpr int kClipWidth = 160;
constexpr int kClipHeight = 120;

int Red(uint32_t c) {
    return int((c >> 16) & 0xFF);
}
int Green(uint32_t c) {
    return int((c >> 8) & 0xFF);
}
int Blue(uint32_t c) {
    return int(c & 0xFF);
}

// The demo clip shows its frame number as six boxes along its top, bit 0 on the left.
int FrameNumber(const qmxsdl::SFrameImage& frame) {
    int number = 0;
    for (int bit = 0; bit < 6; ++bit) {
        const uint32_t c = frame.At(kClipLeft + 4 + bit * 26 + 11, kClipTop + 9);
        if (Red(c) > 200 && Green(c) > 200 && Blue(c) > 200) {
            number |= 1 << bit;
        } else if (Red(c) > 56) {
            return -1;
        }
    }
    return number;
}

class VideoObjectDesktopTest : public ::testing::Test {
protected:
    void SetUp() override { LW_REQUIRE_DISPLAY(); }
};

TEST_F(VideoObjectDesktopTest, PlayingClipIsDrawnWhereTheObjectStands) {
    auto gl = std::make_unique<qmxsdl::CGlRenderDevice>();
    qmxsdl::CGlRenderDevice& device = *gl;
    qmxcore::CManualClock clock;
    qmxgame::CGameCore core(std::move(gl));
    core.SetClock(&clock);
    int fullScreen = 0;
    ASSERT_GE(core.GetWindowSystem()->Init(L"Video test", L"QMX Class name", 104, kWidth, kHeight,
                                           &fullScreen, nullptr, nullptr),
              0);
    qmxcore::SDeviceParams params;
    params.width = kWidth;
    params.height = kHeight;
    qmxcore::CRenderSystem& render = *core.GetRenderSystem();
    ASSERT_GE(render.Init(core.GetWindowSystem(), params), 0);
    qmxvideo::CVideoPlayer& player = *core.GetVideoPlayer();
    ASSERT_EQ(player.Init(), 0);

    qmxgame::CCamera camera(&core);
    qmxgame::CVideoObject3D video(&core);
    ASSERT_EQ(video.CreateClip(320, 240, L"demo_lantern",
                               LW_FIXTURES_DIR L"/numbered/demo_lantern.ogv", 0),
              1);
    // Design (x, y) is scene (x - 640, depth, 480 - y).
    video.SetPosition3D({320.0f - 640.0f, 10.0f, 480.0f - 240.0f});
    video.SetRender2D(0);
    video.PlayLoop(0.0f);

    // Half a clip frame per game frame, 31 frames: 1.29 s, the clip's frame 15.
    const float dt = 1.0f / 24.0f;
    for (int step = 0; step < 31; ++step) {
        clock.Advance(dt);
        player.Update(dt);
        video.Update(dt);
    }
    ASSERT_FALSE(video.IsStopped());
    ASSERT_EQ(static_cast<int>(video.GetTimeToDisplay() * 12.0f), 15);

    camera.Update();
    render.SetTransform(qmxcore::kTransformView, camera.GetViewMatrix());
    render.SetTransform(qmxcore::kTransformProjection, camera.GetProjectionMatrix());
    render.Clear(kBackground);
    render.Begin();
    video.Render();
    qmxsdl::SFrameImage frame;
    ASSERT_TRUE(device.ReadFrame(frame));
    render.End();
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);
    if (const char* folder = std::getenv("LW_SCREENSHOT_DIR")) {
        qmxsdl::WritePng(frame, std::string(folder) + "/desktop_video_object.png");
    }

    // Inside the clip's rectangle nothing is the background; outside, everything is.
    int inside = 0;
    int notBackground = 0;
    int outsideChanged = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool changed = (frame.At(x, y) & 0xFFFFFF) != (kBackground & 0xFFFFFF);
            const bool in = x >= kClipLeft && x < kClipLeft + kClipWidth && y >= kClipTop &&
                            y < kClipTop + kClipHeight;
            inside += in ? 1 : 0;
            notBackground += in && changed ? 1 : 0;
            // The quad's edge pixels may be blended: leave a one-pixel seam.
            const bool nearEdge = x >= kClipLeft - 1 && x <= kClipLeft + kClipWidth &&
                                  y >= kClipTop - 1 && y <= kClipTop + kClipHeight;
            outsideChanged += !nearEdge && changed ? 1 : 0;
        }
    }
    EXPECT_EQ(notBackground, inside);
    EXPECT_EQ(outsideChanged, 0);

    // The clip's dusk sky (26, 40, 64) and its frame number: the picture due on the clock.
    const uint32_t sky = frame.At(kClipLeft + 20, kClipTop + 30);
    EXPECT_NEAR(Red(sky), 26, 12);
    EXPECT_NEAR(Green(sky), 40, 12);
    EXPECT_NEAR(Blue(sky), 64, 12);
    EXPECT_EQ(FrameNumber(frame), 15);
}

}  // namespace
