// The game panel and the cut-scene overlay from the demo data, drawn through the OpenGL
// device over a plain background and read back: the panel hugs the bottom edge of a
// 768- and a 960-unit-high screen, and the overlay's letterbox bars keep their 56 units.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "AppConfig.h"
#include "DesktopTest.h"
#include "Interface/GamePanel.h"
#include "Interface/RolikInterfaceMenu.h"
#include "backend/sdl_gl/FrameImage.h"
#include "backend/sdl_gl/GlRenderDevice.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxcore/WindowSystem.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/Camera.h"
#include "qmxgame/GameCore.h"

namespace {

constexpr uint32_t kBackground = 0xFF2060A0;

int Red(uint32_t c) {
    return int((c >> 16) & 0xFF);
}
int Green(uint32_t c) {
    return int((c >> 8) & 0xFF);
}
int Blue(uint32_t c) {
    return int(c & 0xFF);
}
bool IsBackground(uint32_t c) {
    return std::abs(Red(c) - 0x20) < 4 && std::abs(Green(c) - 0x60) < 4 &&
           std::abs(Blue(c) - 0xA0) < 4;
}
bool IsBlack(uint32_t c) {
    return Red(c) < 4 && Green(c) < 4 && Blue(c) < 4;
}

// A window of the 2D space's size with the demo's data, paths and texts.
class CDesktopScreen {
public:
    CDesktopScreen(int width, int height)
        : mGl(new qmxsdl::CGlRenderDevice()),
          core(std::unique_ptr<qmxcore::CRenderDevice>(mGl)),
          mWidth(width),
          mHeight(height) {}

    bool Open() {
        const std::wstring root = qmxcore::FromUtf8(LW_SOURCE_DIR);
        if (!config.Load(root + L"/DataLoc\\config.xml")) {
            return false;
        }
        core.GetFileSystem()->SetRootFolder(root);
        config.InitFileSystem(core.GetFileSystem(), L"en");
        int fullScreen = 0;
        qmxcore::CWindowSystem& window = *core.GetWindowSystem();
        if (window.Init(L"Panel test", L"QMX Class name", 104, mWidth, mHeight, &fullScreen,
                        nullptr, nullptr) < 0) {
            return false;
        }
        qmxcore::CRenderSystem& render = *core.GetRenderSystem();
        render.SetSizeGraphicsInfo(1280.0f, 960.0f);
        render.Set2DSizeInfo(float(mWidth), float(mHeight));
        render.Set2DOrthoInfo(float(mWidth), float(mHeight));
        qmxcore::SDeviceParams params;
        params.width = mWidth;
        params.height = mHeight;
        if (render.Init(&window, params) < 0) {
            return false;
        }
        render.UpdateWideKoef();
        // The game's camera: orthographic over the 2D space, looking down from above.
        camera.SetProjectionType(0);
        camera.SetFov(render.GetFovX(), render.GetFovY());
        camera.SetWideKoef(render.GetWideKoefX(), render.GetWideKoefY());
        camera.SetFar(1110.0f);
        camera.SetNear(0.1f);
        camera.SetPosition3D(qmxmath::Vec3(0.0f, 1010.0f, 0.0f));
        camera.SetDirection3D(qmxmath::Vec3(0.0f, -1.0f, 0.0f));
        camera.SetUp3D(qmxmath::Vec3(0.0f, 0.0f, 1.0f));
        config.InitRenderSystem(&render, L"en");
        config.InitTextManager(core.GetTextManager(), L"en");
        return true;
    }
    // Draws with draw() over the background and reads the frame back.
    template <class F>
    qmxsdl::SFrameImage Frame(const char* name, F draw) {
        qmxcore::CRenderSystem& render = *core.GetRenderSystem();
        camera.Update();
        render.SetTransform(qmxcore::kTransformView, camera.GetViewMatrix());
        render.SetTransform(qmxcore::kTransformProjection, camera.GetProjectionMatrix());
        render.Clear(kBackground);
        render.Begin();
        draw();
        qmxsdl::SFrameImage frame;
        mGl->ReadFrame(frame);
        render.End();
        if (const char* folder = std::getenv("LW_SCREENSHOT_DIR")) {
            qmxsdl::WritePng(frame, std::string(folder) + "/" + name + ".png");
        }
        return frame;
    }

    CConfigApp config;
    qmxsdl::CGlRenderDevice* mGl;  // owned by the core
    qmxgame::CGameCore core;
    qmxgame::CCamera camera{&core};
    int mWidth;
    int mHeight;
};

class GamePanelDesktopTest : public ::testing::Test {
protected:
    void SetUp() override { LW_REQUIRE_DISPLAY(); }
};

}  // namespace

TEST_F(GamePanelDesktopTest, PanelSitsOnTheBottomEdge) {
    struct SCase {
        int width, height;
        const char* shot;
    };
    for (const SCase& c :
         {SCase{1024, 768, "game_panel_768"}, SCase{1280, 960, "game_panel_960"}}) {
        SCOPED_TRACE(c.shot);
        CDesktopScreen screen(c.width, c.height);
        ASSERT_TRUE(screen.Open());
        CGamePanel panel(&screen.core, nullptr);
        ASSERT_EQ(panel.Load(L"Data\\Interface\\GamePanel.xml", 9, 0), 0);
        // The frame of the panel: its pieces and buttons as the layout placed them.
        const qmxsdl::SFrameImage frame =
            screen.Frame(c.shot, [&panel] { panel.qmxgame::CGUIForm::Render(); });
        ASSERT_EQ(frame.width, c.width);
        ASSERT_EQ(frame.height, c.height);
        // The layout's parts, placed from the screen's edges: the side pieces stand on the
        // bottom edge (120 units high), the dialog's skip button hangs from the top edge.
        // The bar between the side pieces follows the slide, which is drawn elsewhere.
        const int centre = c.width / 2;
        struct SPoint {
            const char* what;
            int x, y;
            bool panel;
        };
        const SPoint points[] = {
            {"left piece, bottom row", centre - 440, c.height - 2, true},
            {"left piece, top", centre - 440, c.height - 110, true},
            {"above the left piece", centre - 440, c.height - 200, false},
            {"right piece, bottom row", centre + 400, c.height - 2, true},
            {"right piece, top", centre + 400, c.height - 110, true},
            {"above the right piece", centre + 400, c.height - 200, false},
            {"dialog skip", centre + 468, 40, true},
            {"below the dialog skip", centre + 468, 100, false},
            {"the scene", centre, c.height / 3, false},
        };
        for (const SPoint& p : points) {
            SCOPED_TRACE(p.what);
            EXPECT_EQ(IsBackground(frame.At(p.x, p.y)), !p.panel);
        }
    }
}

TEST_F(GamePanelDesktopTest, OverlayBarsFrameTheClip) {
    CDesktopScreen screen(1024, 768);
    ASSERT_TRUE(screen.Open());
    CRolikInterfaceMenu overlay(&screen.core, nullptr);
    ASSERT_GE(overlay.Load(L"Data\\Interface\\RolikInterfaceMenu.xml", 1, 0), 0);
    overlay.Reset();
    overlay.SetBarsHeight(100.0f);  // kept at 72: the bars stay 56 units high
    const qmxsdl::SFrameImage frame =
        screen.Frame("rolik_overlay_768", [&overlay] { overlay.Render(); });
    struct SPoint {
        const char* what;
        int x, y;
        bool black;
    };
    const SPoint points[] = {
        {"upper bar", 100, 20, true},        {"upper bar's edge", 100, 52, true},
        {"picture top", 100, 60, false},     {"picture", 512, 384, false},
        {"picture bottom", 100, 708, false}, {"lower bar's edge", 100, 716, true},
        {"lower bar", 100, 750, true},
    };
    for (const SPoint& p : points) {
        SCOPED_TRACE(p.what);
        const uint32_t colour = frame.At(p.x, p.y);
        EXPECT_EQ(IsBlack(colour), p.black);
        if (!p.black) {
            EXPECT_TRUE(IsBackground(colour));
        }
    }
}
