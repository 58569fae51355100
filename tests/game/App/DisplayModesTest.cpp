// The mode, window and 2D-space arithmetic on described screens.
#include <gtest/gtest.h>

#include "AppSetting.h"
#include "DisplayModes.h"
#include "platform/ScreenInfo.h"

namespace {

// One described desktop. The taskbar is given as left, top, right, bottom, so {0, 728, 1366, 768}
// is a 40-pixel bar along the bottom.
struct SScreen {
    int width;
    int height;
    platform::SScreenRect taskbar;  // all zero: none
};

// Frame 2 x (2 + 1) = 6 pixels, caption 2 x (2 + 1) + 23 = 29 pixels, DPI scale 1.
void UseScreen(const SScreen& screen) {
    platform::SScreenSource source;
    // The screen is captured by value, because the installed source is called after this
    // function's argument is gone.
    source.measure = [screen](platform::SScreenInfo& info) {
        // An all-zero rectangle has no width, so it counts as no taskbar.
        info.hasTaskbar = screen.taskbar.right > screen.taskbar.left;
        info.taskbar = screen.taskbar;
    };
    source.getDisplayMode = [screen](int& w, int& h) {
        w = screen.width;
        h = screen.height;
        return true;
    };
    // The source must be in place before the metrics are read from it, and the globals are cleared
    // in between so that nothing from an earlier case remains.
    platform::SetScreenSource(source);
    ClearDisplayGlobals();
    UpdateDesktopMetrics(0);
}

// Puts the empty screen source back after each test. This matters because a test may install
// functions that refer to its own local variables, which are gone once it returns.
class DisplayMath : public ::testing::Test {
protected:
    void TearDown() override {
        platform::SetScreenSource({});
        ClearDisplayGlobals();
    }
};

TEST_F(DisplayMath, WindowSizeAndItsTwoDSpace) {
    struct SCase {
        const char* what;
        SScreen screen;
        int windowWidth;
        int windowHeight;
        float width2D;
        float height2D;
    };
    // Worked for the first case: the taskbar leaves 728 rows and the caption 699, too few for 768,
    // so the height is 600 and the width follows the desktop's shape, 600 x 1366 / 768 = 1067. On
    // 1280 x 1024 the frame leaves 1274 columns, so the width is 1024 and the height 1024 x 1024 /
    // 1280 = 819.
    const SCase cases[] = {
        {"1366 x 768 with a 40-pixel taskbar at the bottom",
         {1366, 768, {0, 728, 1366, 768}},
         1067,
         600,
         1280.0f,
         768.0f},
        {"a desktop that only fits 800 x 600", {850, 660, {}}, 800, 600, 1024.0f, 768.0f},
        {"a large desktop takes the whole design space",
         {1920, 1200, {0, 1160, 1920, 1200}},
         1280,
         960,
         1280.0f,
         960.0f},
        {"1280 x 1024 keeps the desktop's shape", {1280, 1024, {}}, 1024, 819, 1024.0f, 819.0f},
        {"a taskbar on the left narrows the work area",
         {1024, 768, {0, 0, 60, 768}},
         800,
         600,
         1024.0f,
         768.0f},
        {"nothing fits", {700, 500, {}}, 0, 0, 0.0f, 0.0f},
    };
    for (const SCase& c : cases) {
        UseScreen(c.screen);
        CalculateWindowSize();
        EXPECT_EQ(WindowedMode.Width, c.windowWidth) << c.what;
        EXPECT_EQ(WindowedMode.Height, c.windowHeight) << c.what;
        // Width 0 means that no window fits, so there is no 2D space to work out.
        if (c.windowWidth == 0) {
            continue;
        }
        qmxcore::SDevInitParams params;
        params.FullScreen = 0;
        params.Width = WindowedMode.Width;
        params.Height = WindowedMode.Height;
        float w = 0.0f;
        float h = 0.0f;
        Calculate2DSize(w, h, params);
        EXPECT_FLOAT_EQ(w, c.width2D) << c.what;
        EXPECT_FLOAT_EQ(h, c.height2D) << c.what;
    }
}

TEST_F(DisplayMath, FullScreenTwoDSpace) {
    struct SCase {
        int desktopWidth;
        int desktopHeight;
        int width;
        int height;
        int wide;
        float width2D;
        float height2D;
    };
    // 16:10 gives 1280 x 1200 / 1920 = 800 rows. 16:9 without Wide gives 768 x 1920 / 1080 = 1365
    // columns; with Wide the width is 1280, and the 720 rows that would follow are raised to 768.
    // In the last case the desktop's shape decides, not the mode's: 768 x 1600 / 900 = 1365.
    const SCase cases[] = {
        {1920, 1200, 1920, 1200, 1, 1280.0f, 800.0f},  // 16:10 with Wide
        {1920, 1200, 1920, 1200, 0, 1280.0f, 800.0f},
        {1920, 1080, 1920, 1080, 0, 1365.0f, 768.0f},  // 16:9 keeps 768 rows
        {1920, 1080, 1920, 1080, 1, 1280.0f, 768.0f},
        {1024, 768, 1024, 768, 0, 1024.0f, 768.0f},
        {1280, 1024, 1280, 1024, 0, 1280.0f, 1024.0f},  // 5:4 shows more height
        {1280, 1024, 1280, 1024, 1, 1280.0f, 960.0f},
        {1600, 900, 1280, 960, 0, 1365.0f, 768.0f},  // a 4:3 mode on a 16:9 desktop
    };
    for (const SCase& c : cases) {
        UseScreen({c.desktopWidth, c.desktopHeight, {}});
        qmxcore::SDevInitParams params;
        params.FullScreen = 1;
        params.Width = c.width;
        params.Height = c.height;
        params.Wide = c.wide;
        float w = 0.0f;
        float h = 0.0f;
        Calculate2DSize(w, h, params);
        EXPECT_FLOAT_EQ(w, c.width2D) << c.width << "x" << c.height << " wide " << c.wide;
        EXPECT_FLOAT_EQ(h, c.height2D) << c.width << "x" << c.height << " wide " << c.wide;
    }
}

TEST_F(DisplayMath, RenderParamsFollowTheModeList) {
    UseScreen({1280, 1024, {}});
    // Each entry is a width, a height and its refresh rates. The list is filled after UseScreen,
    // which clears the display globals.
    DisplayModes = {{800, 600, {60}}, {1024, 768, {60, 75}}, {1280, 1024, {60, 75}}};
    FindDesktopMode();
    EXPECT_EQ(DesktopMode.Width, 1280);
    EXPECT_EQ(DesktopMode.RefreshRate, 75);
    // Fills WindowedMode, which the windowed request below takes its 1024 x 819 from.
    CalculateWindowSize();

    qmxcore::SDevInitParams window;
    window.FullScreen = 0;
    ASSERT_TRUE(InitRenderParams(window));
    EXPECT_EQ(window.Width, 1024);
    EXPECT_EQ(window.Height, 819);
    EXPECT_EQ(window.RefreshRate, 75);

    qmxcore::SDevInitParams unknown;
    unknown.FullScreen = 1;
    unknown.Width = 1920;
    unknown.Height = 1080;
    ASSERT_TRUE(InitRenderParams(unknown));  // falls back to the desktop's mode
    EXPECT_EQ(unknown.Width, 1280);
    EXPECT_EQ(unknown.Height, 1024);

    // No window fits: full screen at the desktop's size.
    WindowedMode.Width = 0;
    qmxcore::SDevInitParams noWindow;
    ASSERT_TRUE(InitRenderParams(noWindow));
    EXPECT_EQ(noWindow.FullScreen, 1);
    EXPECT_EQ(noWindow.Width, 1280);

    // The only mode left has no refresh rate and the desktop's size is no longer listed, so there
    // is nothing to fall back to and the call must fail.
    DisplayModes = {{800, 600, {}}};
    qmxcore::SDevInitParams none;
    none.FullScreen = 1;
    EXPECT_FALSE(InitRenderParams(none));
}

TEST_F(DisplayMath, RestoreAtExitKeepsTheDisplaysOrientation) {
    int setWidth = 0;
    int setHeight = 0;
    // Captured by reference, so changing it later acts as the display being rotated under the
    // running game.
    int current[2] = {1280, 1024};
    platform::SScreenSource source;
    source.getDisplayMode = [&current](int& w, int& h) {
        w = current[0];
        h = current[1];
        return true;
    };
    source.setDisplayMode = [&](int w, int h) {
        setWidth = w;
        setHeight = h;
        return true;
    };
    platform::SetScreenSource(source);
    ClearDisplayGlobals();
    UpdateDesktopMetrics(0);
    // Stores 1280 x 1024 as the size to compare with at exit.
    RememberDesktopSize();

    RestoreDesktopMode();  // unchanged: nothing to do
    // Still zero, so setDisplayMode was not called.
    EXPECT_EQ(setWidth, 0);

    current[0] = 1024;  // rotated while running
    current[1] = 1280;
    RestoreDesktopMode();
    // The display now stands upright, so the remembered size is set with its sides swapped, 1024 x
    // 1280, and the rotation is kept.
    EXPECT_EQ(setWidth, 1024);
    EXPECT_EQ(setHeight, 1280);
}

}  // namespace
