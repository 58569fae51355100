// A wallpaper the extras put off while the game ran in full screen is set once the desktop
// shows again: when the game is switched away from and when its main loop ends. The desktop's
// tool is a stand-in on PATH that notes its calls.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "AppGlobals.h"
#include "EngineGlobals.h"
#include "FrameTimer.h"
#include "GameApp.h"
#include "qmxcore/WindowSystem.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace {

class CWallpaperNoTick : public IFrameTick {
public:
    void WaitTick() override {}
};

class WallpaperPutOff : public ::testing::Test {
protected:
    void SetUp() override {
        ClearSettingsGlobals();
        temp.Write("wall.jpg", "jpg");
        temp.Write("bin/gsettings",
                   "#!/bin/sh\necho \"$@\" >> \"" + temp.Native("calls.txt") + "\"\nexit 0\n");
        ::chmod(temp.Native("bin/gsettings").c_str(), 0755);
        environment.tick = &tick;
        StartingUp = 0;
        Quitting = 0;
        PendingWallpaper.clear();
    }
    void TearDown() override {
        PendingWallpaper.clear();
        Quitting = 0;
        StartingUp = 0;
    }
    // How many times the desktop was given the picture.
    int WallpaperCalls() const {
        const std::string calls = temp.Read("calls.txt");
        int count = 0;
        for (size_t at = calls.find("picture-uri "); at != std::string::npos;
             at = calls.find("picture-uri ", at + 1))
            ++count;
        return count;
    }

    testing_support::TempFolder temp;
    testing_support::CScopedEnv path{"PATH", temp.Native("bin").c_str()};
    testing_support::CScopedEnv desktop{"XDG_CURRENT_DESKTOP", "GNOME"};
    CWallpaperNoTick tick;
    SAppEnvironment environment;
};

TEST_F(WallpaperPutOff, LeavingTheGameSetsAPutOffWallpaperOnce) {
    CGameApp app(environment);
    qmxcore::CWindowSystem window;
    PendingWallpaper = temp.WPath() + L"/wall.jpg";
    // Coming back does nothing; going away sets it and forgets it; going away again (after
    // coming back) has nothing left to set.
    app.WindowProc(&window, qmxcore::kWmActivateApp, 1, 0);
    EXPECT_EQ(WallpaperCalls(), 0);
    app.WindowProc(&window, qmxcore::kWmActivateApp, 0, 0);
    EXPECT_EQ(WallpaperCalls(), 1);
    EXPECT_TRUE(PendingWallpaper.empty());
    app.WindowProc(&window, qmxcore::kWmActivateApp, 1, 0);
    app.WindowProc(&window, qmxcore::kWmActivateApp, 0, 0);
    EXPECT_EQ(WallpaperCalls(), 1);
}

TEST_F(WallpaperPutOff, TheMainLoopsEndSetsAPutOffWallpaper) {
    CGameApp app(environment);
    app.EndRun();
    EXPECT_EQ(WallpaperCalls(), 0) << "nothing was put off";
    Quitting = 0;
    PendingWallpaper = temp.WPath() + L"/wall.jpg";
    app.EndRun();
    EXPECT_EQ(WallpaperCalls(), 1);
    EXPECT_TRUE(PendingWallpaper.empty());
    EXPECT_EQ(Quitting, 1);
}

}  // namespace
