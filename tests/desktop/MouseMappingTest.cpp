// The mouse maps the whole window linearly onto the game's 2D space: no bars, whatever the
// window's and the 2D space's aspects.
#include <gtest/gtest.h>

#include "DesktopTest.h"
#include "backend/sdl_gl/SdlInput.h"
#include "backend/sdl_gl/SdlWindowSystem.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WindowSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/MouseCursor.h"

namespace {

TEST(MouseMapping, WindowUnitsToBackBufferPixels) {
    struct SRow {
        int x, y, windowW, windowH, bufferW, bufferH, outX, outY;
    };
    const SRow rows[] = {
        {0, 0, 1280, 960, 1280, 960, 0, 0},
        {1279, 959, 1280, 960, 1280, 960, 1279, 959},
        // A 1024 x 768 back buffer shown full screen on a 1920 x 1200 desktop.
        {960, 600, 1920, 1200, 1024, 768, 512, 384},
        {1919, 1199, 1920, 1200, 1024, 768, 1023, 767},
        // A high-DPI window: half as many window units as pixels.
        {320, 240, 640, 480, 1280, 960, 640, 480},
        // No size yet: the point passes unchanged.
        {7, 9, 0, 0, 1280, 960, 7, 9},
    };
    for (const SRow& r : rows) {
        int x = 0;
        int y = 0;
        qmxsdl::MapWindowToBuffer(r.x, r.y, r.windowW, r.windowH, r.bufferW, r.bufferH, x, y);
        EXPECT_EQ(x, r.outX) << r.x << "," << r.y;
        EXPECT_EQ(y, r.outY) << r.x << "," << r.y;
    }
}

TEST(MouseMapping, WindowPixelsToTheTwoDSpace) {
    LW_REQUIRE_DISPLAY();
    // Drawables and the 2D sizes the display code computes for them: 1280 x 960 in a
    // window keeps its size; 1920 x 1080 full screen on a 16:9 desktop gives 1365 x 768;
    // 1024 x 768 on a 4:3 desktop gives 1024 x 768.
    struct SRow {
        int width, height;
        float width2D, height2D;
        int x, y;
        float outX, outY;
    };
    const SRow rows[] = {
        {1280, 960, 1280.0f, 960.0f, 0, 0, 0.0f, 0.0f},
        {1280, 960, 1280.0f, 960.0f, 640, 480, 640.0f, 480.0f},
        {1280, 960, 1280.0f, 960.0f, 1279, 959, 1279.0f, 959.0f},
        {1920, 1080, 1365.0f, 768.0f, 0, 0, 0.0f, 0.0f},
        {1920, 1080, 1365.0f, 768.0f, 960, 540, 682.5f, 384.0f},
        {1920, 1080, 1365.0f, 768.0f, 1919, 1079, 1364.289f, 767.289f},
        {1920, 1080, 1365.0f, 768.0f, 480, 810, 341.25f, 576.0f},
        {1024, 768, 1024.0f, 768.0f, 512, 384, 512.0f, 384.0f},
        {1024, 768, 1024.0f, 768.0f, 1023, 767, 1023.0f, 767.0f},
    };
    for (const SRow& r : rows) {
        SCOPED_TRACE(testing::Message()
                     << r.width << "x" << r.height << " at " << r.x << "," << r.y);
        qmxgame::CGameCore core;
        qmxcore::CWindowSystem& window = *core.GetWindowSystem();
        int fullScreen = 0;
        ASSERT_GT(window.Init(L"Mouse test", L"QMX Class name", 104, r.width, r.height, &fullScreen,
                              nullptr, nullptr),
                  0);
        core.GetRenderSystem()->Set2DSizeInfo(r.width2D, r.height2D);
        qmxcore::CInputSystem& input = *core.GetInputSystem();
        ASSERT_GT(input.Init(&window), 0);
        qmxgame::CMouseCursor cursor(&core);
        // What the display said about the new window comes before the test's own motion.
        desktoptest::Pump(window);
        input.Update();

        auto& sdl = static_cast<qmxsdl::CSdlWindowSystem&>(window);
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = sdl.GetWindowId();
        event.motion.x = r.x;
        event.motion.y = r.y;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        desktoptest::Pump(window);
        input.Update();
        cursor.Update(0.0f);
        qmxmath::Vec2 at;
        cursor.GetPosition2D(at, 1);
        EXPECT_NEAR(at.x, r.outX, 0.01f);
        EXPECT_NEAR(at.y, r.outY, 0.01f);
    }
}

}  // namespace
