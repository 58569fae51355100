// The wharf crane's hook played on a driven clock and drawn through OpenGL into a real
// window: the hook block where two samples swing it, the rope's stripes moved by the scrolled
// texture, and the same draw list as the null device records.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "DesktopTest.h"
#include "Objects/MaxAnim.h"
#include "TeeDevice.h"
#include "backend/null/NullRenderDevice.h"
#include "backend/sdl_gl/GlRenderDevice.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/Camera.h"
#include "qmxgame/GameCore.h"
#include "qmxxml/XmlUpper.h"

namespace max_anim_desktop_test {

using desktoptest::CTeeDevice;

constexpr uint32_t kBackground = 0xFF204060;
constexpr int kWidth = 640;  // half the design space: one pixel is two design units
constexpr int kHeight = 480;

// The hook on the demo's data, drawn once per call at the time the clock has reached.
struct SHookScene {
    explicit SHookScene(std::unique_ptr<qmxcore::CRenderDevice> device) : core(std::move(device)) {}

    bool Open() {
        if (!desktoptest::OpenWindowAndRenderer(core, L"Desktop test", kWidth, kHeight))
            return false;
        qmxfile::CFileSystem& files = *core.GetFileSystem();
        files.SetRootFolder(qmxcore::FromUtf8(LW_SOURCE_DIR));
        files.InsertPath(L"Data\\Models\\", 0, qmxfile::FILE_TYPE_MODEL);
        files.InsertPath(L"Data\\Textures\\", 0, qmxfile::FILE_TYPE_TEXTURE);
        const std::string xml =
            R"(<Properties NameModel="S_crane_hook" FileModel="Back_Wharf.qmxm"><Anim FileAnim="Data\Animation\wharf.xml" NameAnim="S_crane_hook"/></Properties>)";
        TiXmlDocument document;
        if (!qmxxml::ParseDocument(document, xml.data(), xml.size(), L"test"))
            return false;
        if (hook.Load(document.RootElement(), L"", 0, 0) < 0 || hook.GetOwnModel() == nullptr)
            return false;
        hook.PlayLoop();
        return true;
    }

    void Draw() {
        camera.Update();
        render.SetTransform(qmxcore::kTransformView, camera.GetViewMatrix());
        render.SetTransform(qmxcore::kTransformProjection, camera.GetProjectionMatrix());
        render.Clear(kBackground);
        render.Begin();
        hook.Render();
    }

    qmxgame::CGameCore core;
    qmxcore::CRenderSystem& render = *core.GetRenderSystem();
    qmxgame::CCamera camera{&core};
    CMaxAnim hook{&core};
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

// The iron block at the rope's foot: grey with a touch of blue.
bool IsBlock(uint32_t c) {
    return Red(c) >= 50 && Red(c) <= 100 && std::abs(Red(c) - Green(c)) <= 4 &&
           Blue(c) - Red(c) >= 4 && Blue(c) - Red(c) <= 12;
}

// The mean column of the block's pixels in one row.
double BlockColumn(const qmxsdl::SFrameImage& frame, int y) {
    double sum = 0.0;
    int count = 0;
    for (int x = 360; x < 470; ++x)
        if (IsBlock(frame.At(x, y))) {
            sum += x;
            ++count;
        }
    return count > 0 ? sum / count : -1.0;
}

// The rope's stripes across one row: true where the light strand shows.
std::vector<bool> RopeRow(const qmxsdl::SFrameImage& frame, int y) {
    std::vector<bool> light;
    for (int x = 411; x < 418; ++x)
        light.push_back(Red(frame.At(x, y)) > 170);
    return light;
}

class MaxAnimDesktopTest : public ::testing::Test {
protected:
    void SetUp() override { LW_REQUIRE_DISPLAY(); }
};

TEST_F(MaxAnimDesktopTest, TheHookSwingsAndItsRopeRunsOnTheDrivenClock) {
    auto tee = std::make_unique<CTeeDevice>(std::make_unique<qmxsdl::CGlRenderDevice>());
    CTeeDevice& device = *tee;
    SHookScene scene(std::move(tee));
    ASSERT_TRUE(scene.Open());

    // Time 0: sample 0, hanging straight, its rope unscrolled.
    scene.Draw();
    qmxsdl::SFrameImage still;
    ASSERT_TRUE(device.Gl().ReadFrame(still));
    scene.render.End();
    // Half a second on: sample 15, swung six degrees, the rope scrolled a quarter turn.
    for (int frame = 0; frame < 10; ++frame)
        scene.hook.Update(0.05f);
    scene.Draw();
    qmxsdl::SFrameImage swung;
    ASSERT_TRUE(device.Gl().ReadFrame(swung));
    scene.render.End();
    EXPECT_EQ(device.FailedDraws(), 0);
    if (const char* folder = std::getenv("LW_SCREENSHOT_DIR"))
        qmxsdl::WritePng(swung, std::string(folder) + "/max_anim_hook.png");

    // The block hangs about 220 design units below the pulley at (828, 222): straight down
    // at rest, 23 to the left at +6 degrees (window pixels are half that).
    const int row = 220;
    EXPECT_NEAR(BlockColumn(still, row), 414.0, 2.0);
    EXPECT_NEAR(BlockColumn(swung, row), 402.5, 2.5);
    EXPECT_EQ(Red(still.At(5, 470)), 32) << "background";

    // Just below the pulley the rope barely moves, but its stripes have run half a period.
    const std::vector<bool> before = RopeRow(still, 115);
    const std::vector<bool> after = RopeRow(swung, 115);
    ASSERT_EQ(before.size(), after.size());
    int flipped = 0;
    int lights = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        flipped += before[i] != after[i] ? 1 : 0;
        lights += before[i] ? 1 : 0;
    }
    EXPECT_GT(lights, 0);
    EXPECT_LT(lights, static_cast<int>(before.size()));
    EXPECT_GE(flipped, 5);
}

TEST_F(MaxAnimDesktopTest, SameDrawListAsTheNullDevice) {
    auto null = std::make_unique<qmxnull::CNullRenderDevice>();
    qmxnull::CNullRenderDevice& nullDevice = *null;
    nullDevice.SetRecording(true);
    SHookScene headless(std::move(null));
    ASSERT_TRUE(headless.Open());

    auto tee = std::make_unique<CTeeDevice>(std::make_unique<qmxsdl::CGlRenderDevice>());
    CTeeDevice& device = *tee;
    SHookScene desktop(std::move(tee));
    ASSERT_TRUE(desktop.Open());

    for (SHookScene* scene : {&headless, &desktop}) {
        scene->hook.Update(0.3f);
        scene->Draw();
        scene->render.End();
    }
    const auto& expected = nullDevice.GetDraws();
    const auto& drawn = device.Record().GetDraws();
    ASSERT_EQ(drawn.size(), expected.size());
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].what, expected[0].what);
    EXPECT_EQ(drawn[0].texture, expected[0].texture);
    EXPECT_EQ(drawn[0].world, expected[0].world);
    EXPECT_EQ(drawn[0].alpha, expected[0].alpha);
    EXPECT_EQ(drawn[0].setting, expected[0].setting);
    EXPECT_EQ(drawn[0].textureTransform, expected[0].textureTransform);
    EXPECT_EQ(drawn[0].textureTransformFlags, 2u);
    EXPECT_EQ(device.FailedDraws(), 0);
}

}  // namespace max_anim_desktop_test
