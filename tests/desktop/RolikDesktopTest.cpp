// The demo's intro read from its description and played in a real window: FFmpeg decodes
// the film's picture due at the cut-scene's time, OpenGL draws it as the wide quad its
// description asks for, and the frame read back shows that picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AppConfig.h"
#include "AppSetting.h"
#include "DesktopTest.h"
#include "Interface/RolikInterfaceMenu.h"
#include "Roliki/BaseRolik.h"
#include "backend/sdl_gl/FfmpegVideoBackend.h"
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
// The 480 x 270 film drawn 1280 x 720 design units (16:9, as its description says), centred:
// window pixels 0..639 x 60..419, four window pixels for three film pixels each way.
constexpr int kClipTop = 60;
constexpr int kClipBottom = 420;
constexpr int kFilmWidth = 480;
constexpr int kFilmHeight = 270;

int Red(uint32_t c) {
    return int((c >> 16) & 0xFF);
}
int Green(uint32_t c) {
    return int((c >> 8) & 0xFF);
}
int Blue(uint32_t c) {
    return int(c & 0xFF);
}

// The film's picture due at `time`, decoded on its own as the player decodes it (one frame
// a call, until the due one is out); empty when the film does not open.
std::vector<uint8_t> FilmPicture(const std::string& path, double time) {
    qmxvideo::CFfmpegVideoBackend backend;
    std::unique_ptr<qmxvideo::CFfmpegVideoClip> clip =
        backend.OpenFfmpegClip(qmxcore::FromUtf8(path));
    std::vector<uint8_t> rgba;
    if (clip == nullptr)
        return rgba;
    const int due = clip->FrameAt(time);
    for (int call = 0; call < clip->GetFrameCount() && clip->GetShownFrame() != due; ++call)
        clip->DecodeFrame(time, rgba);
    return rgba;
}

// How far the drawn frame is from a picture of the film: the mean difference of the colour
// channels over a grid of points across the film.
double DistanceFromFilm(const qmxsdl::SFrameImage& frame, const std::vector<uint8_t>& rgba) {
    double sum = 0.0;
    int count = 0;
    for (int y = 15; y < kFilmHeight; y += 30) {
        for (int x = 20; x < kFilmWidth; x += 40) {
            const uint32_t drawn = frame.At(x * 4 / 3, kClipTop + y * 4 / 3);
            const uint8_t* film = &rgba[(size_t(y) * kFilmWidth + size_t(x)) * 4];
            sum += std::abs(Red(drawn) - film[0]) + std::abs(Green(drawn) - film[1]) +
                   std::abs(Blue(drawn) - film[2]);
            count += 3;
        }
    }
    return sum / count;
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
    // Half a film frame per game frame, 31 frames: 1.29 s, the film's frame 15.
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
    // The film's picture due at 1.29 s (the wharf at dusk): near it, where one a quarter of a
    // second off in the camera's pan lies about 6 away and the lamp room's of a later shot 34.
    const std::string film = LW_SOURCE_DIR "/Data/Video/" + qmxcore::ToUtf8(intro.VideoFile);
    const std::vector<uint8_t> now = FilmPicture(film, intro.Time);
    const std::vector<uint8_t> later = FilmPicture(film, 9.0);
    ASSERT_EQ(now.size(), size_t(kFilmWidth) * kFilmHeight * 4);
    ASSERT_EQ(later.size(), now.size());
    EXPECT_LT(DistanceFromFilm(frame, now), 3.0);
    EXPECT_GT(DistanceFromFilm(frame, later), 20.0);
}

}  // namespace
