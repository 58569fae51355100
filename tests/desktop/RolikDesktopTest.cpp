// The demo's intro read from its description and played in a real window: FFmpeg decodes
// the lantern clip's picture due at the cut-scene's time, OpenGL draws it as the wide quad
// its description asks for, and the frame read back shows that picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "AppConfig.h"
#include "AppSetting.h"
#include "DesktopTest.h"
#include "Interface/RolikInterfaceMenu.h"
#include "Roliki/BaseRolik.h"
#include "backend/sdl_gl/FrameImage.h"
#include "backend/sdl_gl/GlRenderDevice.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/Timer.h"
#include "qmxcore/WideText.h"
#include "qmxcore/WindowSystem.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/Camera.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/VideoObject3D.h"
#include "qmxvideo/VideoPlayer.h"

namespace {

constexpr uint32_t kBackground = 0xFF602040;
constexpr int kWidth = 640;  // half the design space: one pixel is two design units
constexpr int kHeight = 480;
// The 160 x 120 clip drawn 1280 x 720 design units (16:9, as its description says), centred:
// window pixels 0..639 x 60..419, four pixels across and three down per clip pixel.
constexpr int kClipTop = 60;
constexpr int kClipBottom = 420;

int Red(uint32_t c) {
    return int((c >> 16) & 0xFF);
}
int Green(uint32_t c) {
    return int((c >> 8) & 0xFF);
}
int Blue(uint32_t c) {
    return int(c & 0xFF);
}

// The window pixel at the middle of a clip pixel.
uint32_t ClipPixel(const qmxsdl::SFrameImage& frame, int x, int y) {
    return frame.At(x * 4 + 2, kClipTop + y * 3 + 1);
}

// The demo clip shows its frame number as six boxes along its top, bit 0 on the left.
int FrameNumber(const qmxsdl::SFrameImage& frame) {
    int number = 0;
    for (int bit = 0; bit < 6; ++bit) {
        const uint32_t c = ClipPixel(frame, 4 + bit * 26 + 11, 9);
        if (Red(c) > 200 && Green(c) > 200 && Blue(c) > 200) {
            number |= 1 << bit;
        } else if (Red(c) > 56) {
            return -1;
        }
    }
    return number;
}

class RolikDesktopTest : public ::testing::Test {
protected:
    void SetUp() override { LW_REQUIRE_DISPLAY(); }
    void TearDown() override {
        Width2D = savedWidth;
        Height2D = savedHeight;
    }
    float savedWidth = Width2D;
    float savedHeight = Height2D;
};

TEST_F(RolikDesktopTest, TheIntroClipIsDrawnWithThePictureOfItsTime) {
    auto gl = std::make_unique<qmxsdl::CGlRenderDevice>();
    qmxsdl::CGlRenderDevice& device = *gl;
    qmxcore::CManualClock clock;
    qmxgame::CGameCore core(std::move(gl));
    core.SetClock(&clock);
    ASSERT_TRUE(desktoptest::OpenWindowAndRenderer(core, L"Rolik test", kWidth, kHeight));
    qmxcore::CRenderSystem& render = *core.GetRenderSystem();
    CConfigApp config;
    const std::wstring root = qmxcore::FromUtf8(LW_SOURCE_DIR);
    ASSERT_TRUE(config.Load(root + L"/DataLoc\\config.xml"));
    core.GetFileSystem()->SetRootFolder(root);
    ASSERT_TRUE(config.InitFileSystem(core.GetFileSystem(), L"en"));
    // The clip of the same name that carries its frame numbers, found before the demo's.
    core.GetFileSystem()->InsertPath(qmxcore::FromUtf8(LW_FIXTURES_DIR "/numbered"), 1,
                                     qmxfile::FILE_TYPE_VIDEO);
    qmxvideo::CVideoPlayer& player = *core.GetVideoPlayer();
    ASSERT_EQ(player.Init(), 0);
    // The whole design width on screen: the clip is made 1280 units wide.
    Width2D = 1280.0f;
    Height2D = 960.0f;
    render.Set2DSizeInfo(Width2D, Height2D);
    render.Set2DOrthoInfo(Width2D, Height2D);
    render.UpdateWideKoef();

    RolikInterfaceMenu = nullptr;  // the clip alone
    CBaseRolik intro(&core, L"rolik_intro", L"Rolik_Intro.xml");
    ASSERT_EQ(intro.LoadByName(3), 1);
    ASSERT_NE(intro.Video, nullptr);
    ASSERT_EQ(intro.Video->GetWidth(), 1280.0f);
    ASSERT_EQ(intro.Video->GetHeight(), 720.0f);
    ASSERT_EQ(intro.Start(), 0);
    intro.Update(0.0f, nullptr);
    // Half a clip frame per game frame, 31 frames: 1.29 s, the clip's frame 15.
    const float dt = 1.0f / 24.0f;
    for (int step = 0; step < 31; ++step) {
        clock.Advance(dt);
        player.Update(dt);
        intro.Update(dt, nullptr);
    }
    ASSERT_EQ(static_cast<int>(intro.Time * 12.0f), 15);

    qmxgame::CCamera camera(&core);
    camera.Update();
    render.SetTransform(qmxcore::kTransformView, camera.GetViewMatrix());
    render.SetTransform(qmxcore::kTransformProjection, camera.GetProjectionMatrix());
    render.Clear(kBackground);
    render.Begin();
    intro.Render();
    qmxsdl::SFrameImage frame;
    ASSERT_TRUE(device.ReadFrame(frame));
    render.End();
    ASSERT_EQ(frame.width, kWidth);
    if (const char* folder = std::getenv("LW_SCREENSHOT_DIR")) {
        qmxsdl::WritePng(frame, std::string(folder) + "/desktop_rolik_intro.png");
    }

    // The clip covers the screen's width between its letterbox rows; above and below them
    // the background stays.
    for (const int x : {1, 320, 638}) {
        EXPECT_EQ(frame.At(x, kClipTop - 3) & 0xFFFFFF, kBackground & 0xFFFFFF) << x;
        EXPECT_EQ(frame.At(x, kClipBottom + 2) & 0xFFFFFF, kBackground & 0xFFFFFF) << x;
        EXPECT_NE(frame.At(x, kClipTop + 40) & 0xFFFFFF, kBackground & 0xFFFFFF) << x;
    }
    // The clip's dusk sky (26, 40, 64) and its frame number: the picture due at 1.29 s.
    const uint32_t sky = ClipPixel(frame, 120, 30);
    EXPECT_NEAR(Red(sky), 26, 12);
    EXPECT_NEAR(Green(sky), 40, 12);
    EXPECT_NEAR(Blue(sky), 64, 12);
    EXPECT_EQ(FrameNumber(frame), 15);
}

}  // namespace
