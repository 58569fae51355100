// The scenes' small motions drawn through OpenGL into a real window on a driven clock: the
// lamp room's pendulum through its frames, its portrait half way through a cross-fade, the
// wharf's sea crests scrolled and the lamp's reflection bent, read back; and the same draw
// list as the null device records.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "DesktopTest.h"
#include "Objects/Morfing.h"
#include "Objects/ROMoveTexture.h"
#include "Objects/ROOtragenie.h"
#include "Objects/SimpleFrameAnim.h"
#include "TeeDevice.h"
#include "backend/null/NullRenderDevice.h"
#include "backend/sdl_gl/GlRenderDevice.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/Camera.h"
#include "qmxgame/GameCore.h"
#include "qmxxml/XmlUpper.h"

namespace surface_effects_desktop_test {

using desktoptest::CTeeDevice;

constexpr uint32_t kBackground = 0xFF204060;
constexpr int kWidth = 640;  // half the design space: one pixel is two design units
constexpr int kHeight = 480;

template <class T>
bool LoadFromProperties(T& effect, const std::string& attributes, const wchar_t* file) {
    const std::string xml = "<Properties " + attributes + "/>";
    TiXmlDocument document;
    if (!qmxxml::ParseDocument(document, xml.data(), xml.size(), L"test"))
        return false;
    return effect.Load(document.RootElement(), file, 0, 0) >= 0;
}

// The pendulum, the portraits, the sea and the reflection on the demo's data.
struct SSurfaceScene {
    explicit SSurfaceScene(std::unique_ptr<qmxcore::CRenderDevice> device)
        : core(std::move(device)) {}

    bool Open() {
        if (!desktoptest::OpenWindowAndRenderer(core, L"Desktop test", kWidth, kHeight))
            return false;
        qmxfile::CFileSystem& files = *core.GetFileSystem();
        files.SetRootFolder(qmxcore::FromUtf8(LW_SOURCE_DIR));
        files.InsertPath(L"Data\\Models\\", 0, qmxfile::FILE_TYPE_MODEL);
        files.InsertPath(L"Data\\Textures\\", 0, qmxfile::FILE_TYPE_TEXTURE);
        return LoadFromProperties(pendulum, R"(TemplateModelName="S_Pendulum" NumOfFrames="5")",
                                  L"Back_LampRoom.qmxm") &&
               pendulum.GetFrames().size() == 5 &&
               LoadFromProperties(
                   portrait,
                   R"(NameModel="S_portrait_keeper" NameModel2="S_portrait_keeper_young" T1="5" T2="5")",
                   L"Back_LampRoom.qmxm") &&
               portrait.GetModel(1) != nullptr &&
               LoadFromProperties(sea, R"(NameModel="S_wharf_sea" Vu="0.1")", L"Back_Wharf.qmxm") &&
               sea.GetHeldModel().Get() != nullptr &&
               LoadFromProperties(reflection,
                                  R"(NameModel="S_wharf_reflection" Amplituda="6" Skorost="31.4")",
                                  L"Back_Wharf.qmxm") &&
               reflection.GetHeldModel().Get() != nullptr;
    }

    void Draw() {
        camera.Update();
        render.SetTransform(qmxcore::kTransformView, camera.GetViewMatrix());
        render.SetTransform(qmxcore::kTransformProjection, camera.GetProjectionMatrix());
        render.Clear(kBackground);
        render.Begin();
        pendulum.Render();
        portrait.Render();
        sea.Render();
        reflection.Render();
    }

    qmxgame::CGameCore core;
    qmxcore::CRenderSystem& render = *core.GetRenderSystem();
    qmxgame::CCamera camera{&core};
    CSimpleFrameAnim pendulum{&core};
    CMorfing portrait{&core};
    CROMoveTexture sea{&core};
    CROOtragenie reflection{&core};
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

// The pendulum's brass bob.
bool IsBrass(uint32_t c) {
    return Red(c) > 180 && Green(c) > 140 && Green(c) < 200 && Blue(c) < 110;
}

// The mean column of the brass pixels of a row within the clock's case.
double BrassColumn(const qmxsdl::SFrameImage& frame, int y) {
    double sum = 0.0;
    int count = 0;
    for (int x = 10; x < 40; ++x)
        if (IsBrass(frame.At(x, y))) {
            sum += x;
            ++count;
        }
    return count > 0 ? sum / count : -1.0;
}

// The mean column of the reflection's light in a row.
double LightColumn(const qmxsdl::SFrameImage& frame, int y) {
    double sum = 0.0;
    int count = 0;
    for (int x = 200; x < 230; ++x)
        if (Red(frame.At(x, y)) > 80) {
            sum += x;
            ++count;
        }
    return count > 0 ? sum / count : -1.0;
}

bool Read(SSurfaceScene& scene, CTeeDevice& device, qmxsdl::SFrameImage& image) {
    scene.Draw();
    const bool read = device.Gl().ReadFrame(image);
    scene.render.End();
    return read;
}

class SurfaceEffectsDesktopTest : public ::testing::Test {
protected:
    void SetUp() override { LW_REQUIRE_DISPLAY(); }
};

TEST_F(SurfaceEffectsDesktopTest, FramesFadesScrollsAndRipplesShowOnTheDrivenClock) {
    auto tee = std::make_unique<CTeeDevice>(std::make_unique<qmxsdl::CGlRenderDevice>());
    CTeeDevice& device = *tee;
    SSurfaceScene scene(std::move(tee));
    ASSERT_TRUE(scene.Open());

    qmxsdl::SFrameImage start;
    ASSERT_TRUE(Read(scene, device, start));
    // The pendulum's first frame leans left; its bob about 67 units below the pivot at
    // (50, 450), 19 units to its left (window pixels are half that).
    const int bobRow = 258;
    EXPECT_NEAR(BrassColumn(start, bobRow), 15.5, 2.5);

    // Its last frame leans right.
    scene.pendulum.StopAtEnd();
    scene.pendulum.Update(0.0f);
    // Four seconds into the portrait's five: half of each picture.
    scene.portrait.Update(4.0f);
    // The sea a tenth of its texture on, the ripple past its first step.
    for (int i = 0; i < 4; ++i)
        scene.sea.Update(0.25f);
    scene.reflection.Update(0.05f);
    qmxsdl::SFrameImage later;
    ASSERT_TRUE(Read(scene, device, later));
    EXPECT_EQ(device.FailedDraws(), 0);
    if (const char* folder = std::getenv("LW_SCREENSHOT_DIR"))
        qmxsdl::WritePng(later, std::string(folder) + "/surface_effects.png");
    EXPECT_NEAR(BrassColumn(later, bobRow), 34.5, 2.5);

    // The old keeper's grey hair at the top of the face (the portrait hangs clear of the top
    // tip's box), then half of it over the young
    // keeper's dark hair.
    const uint32_t hairBefore = start.At(490, 130);
    const uint32_t hairHalf = later.At(490, 130);
    EXPECT_GT(Red(hairBefore), 180);
    EXPECT_LT(Red(hairHalf), Red(hairBefore) - 30);
    EXPECT_GT(Red(hairHalf), 60 + 15);

    // The sea's crests along one row have moved.
    int changed = 0;
    for (int x = 180; x < 420; ++x)
        changed += start.At(x, 240) != later.At(x, 240) ? 1 : 0;
    EXPECT_GE(changed, 20);
    EXPECT_EQ(Red(start.At(5, 470)), 32) << "background";

    // The light in the water, bent about three pixels at its middle row.
    const double rest = LightColumn(start, 246);
    const double bent = LightColumn(later, 246);
    ASSERT_GT(rest, 0.0);
    ASSERT_GT(bent, 0.0);
    EXPECT_GE(std::abs(bent - rest), 1.5);
}

TEST_F(SurfaceEffectsDesktopTest, SameDrawListAsTheNullDevice) {
    auto null = std::make_unique<qmxnull::CNullRenderDevice>();
    qmxnull::CNullRenderDevice& nullDevice = *null;
    nullDevice.SetRecording(true);
    SSurfaceScene headless(std::move(null));
    ASSERT_TRUE(headless.Open());

    auto tee = std::make_unique<CTeeDevice>(std::make_unique<qmxsdl::CGlRenderDevice>());
    CTeeDevice& device = *tee;
    SSurfaceScene desktop(std::move(tee));
    ASSERT_TRUE(desktop.Open());

    for (SSurfaceScene* scene : {&headless, &desktop}) {
        scene->pendulum.PlayLoopUpDown();
        scene->pendulum.Update(0.7f);
        scene->portrait.Update(3.5f);
        scene->sea.Update(0.3f);
        scene->reflection.Update(0.1f);
        scene->Draw();
        scene->render.End();
    }
    const auto& expected = nullDevice.GetDraws();
    const auto& drawn = device.Record().GetDraws();
    ASSERT_NO_FATAL_FAILURE(desktoptest::ExpectSameDraws(drawn, expected));
    ASSERT_EQ(drawn.size(), 5u) << "a pendulum frame, two portraits, the sea, the reflection";
    EXPECT_EQ(drawn[3].textureTransformFlags, 2u) << "the sea scrolled";
    EXPECT_EQ(device.FailedDraws(), 0);
}

}  // namespace surface_effects_desktop_test
