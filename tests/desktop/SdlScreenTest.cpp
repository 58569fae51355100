// The screen as the game measures it on the desktop: the display mode, the modes the GL
// device offers and the desktop size of the window system agree with SDL's desktop.
#include <gtest/gtest.h>

#include <algorithm>

#include "DesktopTest.h"
#include "backend/sdl_gl/GlRenderDevice.h"
#include "backend/sdl_gl/SdlWindowSystem.h"
#include "platform/ScreenInfo.h"

namespace {

TEST(SdlScreen, DisplayModeAndModeListMatchTheDesktop) {
    LW_REQUIRE_DISPLAY();
    SDL_DisplayMode desktop;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);

    qmxsdl::CSdlWindowSystem window;  // installs SDL as the screen source
    window.UpdateSizeDesktop(0);
    EXPECT_EQ(window.GetDesktopWidth(), desktop.w);
    EXPECT_EQ(window.GetDesktopHeight(), desktop.h);

    int width = 0;
    int height = 0;
    ASSERT_TRUE(platform::GetDisplayMode(width, height));
    EXPECT_EQ(width, desktop.w);
    EXPECT_EQ(height, desktop.h);
    // The desktop's mode is never changed: full screen scales onto it.
    EXPECT_FALSE(platform::SetDisplayMode(800, 600));

    const platform::SScreenInfo info = platform::MeasureScreen();
    EXPECT_FLOAT_EQ(info.dpiScaleX, 1.0f);
    if (info.hasTaskbar) {
        EXPECT_LE(info.taskbar.right, desktop.w);
        EXPECT_LE(info.taskbar.bottom, desktop.h);
    }

    // Xvfb may offer the desktop's mode alone; the list holds it, in ascending order.
    qmxsdl::CGlRenderDevice device;
    const auto modes = device.FindModes(800, 600, 1);
    ASSERT_FALSE(modes.empty());
    EXPECT_TRUE(std::any_of(modes.begin(), modes.end(), [&](const qmxcore::SDisplayModeI& m) {
        return m.width == desktop.w && m.height == desktop.h && !m.refreshRates.empty();
    }));
    EXPECT_TRUE(std::is_sorted(modes.begin(), modes.end(), [](const auto& a, const auto& b) {
        return a.width != b.width ? a.width < b.width : a.height < b.height;
    }));
    for (const auto& m : modes) {
        EXPECT_GE(m.width, 800);
        EXPECT_GE(m.height, 600);
    }
}

}  // namespace
